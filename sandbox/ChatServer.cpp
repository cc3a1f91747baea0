/*
 * Runs a Prosody process on the loopback address and talks to its module over a control port.
 * `start` writes the configuration, launches the process and asks "ready" until it gets a true
 * answer. The TLS methods only leave files and a flag behind, which the next `start` reads, so a
 * running server does not notice them. Commands and answers are JSON objects of one line each,
 * with a new connection for each command.
 */
#include "sandbox/ChatServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace sandbox {

namespace {

constexpr int patienceMillis = 60'000;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("School: cannot write %s", qPrintable(path));
}

} // namespace

// Runs the `openssl` tool, which writes the key and the certificate into the server's directory.
// They have the same file names as in the other overload, so the latest call wins.
QString ChatServer::offerTls(const QString &name)
{
    QDir().mkpath(directory_);
    QProcess openssl;
    openssl.setWorkingDirectory(directory_);
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj",
                              "/CN=" + name, "-addext", "subjectAltName=DNS:" + name, "-keyout", "key.pem", "-out",
                              "certificate.pem"});
    if (!openssl.waitForFinished(patienceMillis) || openssl.exitCode() != 0)
        qFatal("School: cannot make a certificate");
    offersTls_ = true;
    return directory_ + "/certificate.pem";
}

void ChatServer::offerTls(const QByteArray &keyPem, const QByteArray &certificatePem)
{
    QDir().mkpath(directory_);
    writeFile(directory_ + "/key.pem", keyPem);
    QFile::setPermissions(directory_ + "/key.pem", QFile::ReadOwner | QFile::WriteOwner);
    writeFile(directory_ + "/certificate.pem", certificatePem);
    offersTls_ = true;
}

// Paths stand in Lua long brackets, `[==[...]==]`, so quotes and backslashes in them need no
// escaping. The `ssl` line is appended after `VirtualHost` and therefore belongs to that host.
void ChatServer::writeConfiguration(const QJsonObject &options) const
{
    const QString configuration =
        QStringLiteral(R"(
run_as_root = true
plugin_paths = { [==[%1/prosody]==] }
data_path = [==[%2]==]
certificates = [==[%2]==]
log = { info = [==[%2/prosody.log]==] }
interfaces = { "127.0.0.1" }
-- Small stanzas that wait for each other's acknowledgement would otherwise sit out the delayed ACK.
network_settings = { nagle = false }
c2s_ports = { %3 }
norved_control_port = %4
modules_enabled = { "saslauth", "ping", "norved"%5 }
modules_disabled = { "s2s", "s2s_auth_certs", "offline" }
authentication = "norved"
c2s_require_encryption = %6
VirtualHost "%7"
)")
            .arg(SANDBOX_SOURCE_DIR, directory_, QString::number(port()), QString::number(controlPort_.number()),
                 offersTls_ ? R"(, "tls")" : "", offersTls_ ? "true" : "false", imHost);
    const QByteArray tls = offersTls_ ? R"(ssl = { key = "key.pem", certificate = "certificate.pem" })" : "";
    QDir().mkpath(directory_);
    QFile::setPermissions(directory_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(directory_ + "/prosody.cfg.lua", configuration.toUtf8() + tls + '\n');
    writeFile(directory_ + "/school.json", QJsonDocument(options).toJson());
}

bool ChatServer::start(const QJsonObject &options)
{
    stop();
    writeConfiguration(options);
    process_ = std::make_unique<QProcess>();
    process_->setWorkingDirectory(directory_);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(directory_ + "/console.log");
    // Runs in the child between fork and exec. Linux sends the signal when the thread that forked
    // ends, so the thread that calls `start` has to live as long as the server.
    process_->setChildProcessModifier([parent = getpid()] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before `prctl` took effect, no signal would ever come; a changed
        // parent id shows that.
        if (getppid() != parent)
            _exit(1);
    });
    process_->start("prosody", {"-F", "--config", directory_ + "/prosody.cfg.lua"});
    // Until the control port listens, `call` gives undefined, which counts as false. The wait of
    // 10 ms spaces the tries and lets `QProcess` notice an early exit without an event loop. The
    // deadline is only checked between calls.
    for (const QDeadlineTimer deadline(patienceMillis / 2);
         process_->state() != QProcess::NotRunning && !deadline.hasExpired(); process_->waitForFinished(10)) {
        if (call("ready").toBool())
            return true;
    }
    qWarning("School: Prosody does not start; see the logs in %s", qPrintable(directory_));
    stop();
    return false;
}

void ChatServer::stop()
{
    // It may sit out a SIGTERM, and has nothing to save: its module writes as it goes.
    if (const auto process = std::exchange(process_, nullptr)) {
        // SIGKILL also ends a process that `setFrozen` has stopped, where a SIGTERM would stay
        // pending.
        process->kill();
        process->waitForFinished(patienceMillis);
    }
}

void ChatServer::setFrozen(bool frozen)
{
    // The id must be above 0, as `kill` with 0 would signal this process's whole group.
    if (process_ && process_->processId() > 0)
        kill(pid_t(process_->processId()), frozen ? SIGSTOP : SIGCONT);
}

QJsonValue ChatServer::call(const QString &command, QJsonObject arguments)
{
    const std::unique_ptr<QTcpSocket> socket = send(command, std::move(arguments));
    // Ends with a whole line, or when a wait fails through a timeout or a closed connection. Each
    // arrival of data starts a new wait of 60 seconds.
    while (!socket->canReadLine() && socket->waitForReadyRead(patienceMillis)) {
    }
    return answerOf(*socket);
}

std::unique_ptr<QTcpSocket> ChatServer::send(const QString &command, QJsonObject arguments)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, quint16(controlPort_.number()));
    if (socket->waitForConnected(patienceMillis)) {
        arguments["command"] = command;
        // Compact JSON contains no line break, so the one added here marks the end of the command.
        socket->write(QJsonDocument(arguments).toJson(QJsonDocument::Compact) + '\n');
        socket->flush();
    }
    // A socket that could not connect is returned too; `answerOf` then reads an empty line and
    // gives undefined.
    return socket;
}

QJsonValue ChatServer::answerOf(QTcpSocket &socket)
{
    return QJsonDocument::fromJson(socket.readLine()).object().value("answer");
}

} // namespace sandbox
