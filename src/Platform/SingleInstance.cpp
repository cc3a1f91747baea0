/*
 * Holds an exclusive lock on the data directory while the object lives, and uses a socket in that
 * directory to bring one line of text from a process that finds the lock taken to the one that
 * holds it. A process calls claim first: it either gets the lock or sends the text and waits for
 * an answer. Only after First may listen follow, since it removes the socket file before it makes
 * its own.
 */
#include "Platform/SingleInstance.h"

#include "Platform/Log.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// A text travels percent-encoded on one line, and an empty line acknowledges it.
namespace {
constexpr int patienceMillis = 30'000, retryMillis = 50, longestLine = 1024 * 1024;
}

SingleInstance::SingleInstance(const QString &directory)
    : directory_(open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

SingleInstance::~SingleInstance()
{
    // The server removes its socket file by a path that runs through the descriptor, so the
    // descriptor is closed last.
    server_.close();
    if (directory_ >= 0)
        close(directory_);
}

QString SingleInstance::socketPath() const
{
    // By the descriptor, since a socket's path may have only 107 bytes.
    return "/proc/self/fd/" + QString::number(directory_) + "/instance.socket";
}

SingleInstance::Outcome SingleInstance::claim(const QString &text)
{
    // The holder may not be listening yet, or may be on its way out.
    for (const QDeadlineTimer deadline(patienceMillis); !deadline.hasExpired(); QThread::msleep(retryMillis)) {
        // The kernel frees the lock with the descriptor, even after a crash. An error other than
        // EWOULDBLOCK, as when the directory could not be opened, also gives First, without a
        // lock.
        if (flock(directory_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
            return Outcome::First;
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (!socket.waitForConnected(patienceMillis))
            continue;
        socket.write(text.toUtf8().toPercentEncoding() + '\n');
        return socket.waitForReadyRead(patienceMillis) ? Outcome::HandedOver : Outcome::NoAnswer;
    }
    return Outcome::NoAnswer;
}

void SingleInstance::listen(std::function<void(const QString &)> received)
{
    QLocalServer::removeServer(socketPath());
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(socketPath()))
        return Log::write("SingleInstance", "other applications cannot reach this one: " + server_.errorString());

    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, received = std::move(received)] {
        while (QLocalSocket *socket = server_.nextPendingConnection()) {
            socket->setReadBufferSize(longestLine);
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, received] {
                if (socket->canReadLine()) {
                    const QByteArray line = socket->readLine().trimmed();
                    // The answer goes out before the handler runs, so a slow handler does not keep
                    // the sender waiting.
                    socket->write("\n");
                    socket->disconnectFromServer();
                    received(QString::fromUtf8(QByteArray::fromPercentEncoding(line)));
                } else if (socket->bytesAvailable() >= longestLine) {
                    // A full buffer without a newline can never become a line, because the socket
                    // reads no further.
                    socket->abort();
                }
            });
        }
    });
}
