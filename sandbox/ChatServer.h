#pragma once

#include "sandbox/ReservedPort.h"

#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>

namespace sandbox {

inline const QString imHost = QStringLiteral("im.norved.test");

/// A Prosody of the school's own, with the module in prosody/ that adds what the platform's server does. It dies with
/// this process, however that ends. Until it is started, its address refuses connections.
class ChatServer {
public:
    explicit ChatServer(QString directory, int port = 0) : directory_(std::move(directory)), clientPort_(port) {}
    ~ChatServer() { stop(); }

    int port() const { return clientPort_.number(); }

    /// Has the next start require STARTTLS with a new self-signed certificate for that name, and gives its file.
    QString offerTls(const QString &name);
    /// Has the next start require STARTTLS with this key and certificate.
    void offerTls(const QByteArray &keyPem, const QByteArray &certificatePem);
    /// Has the next start offer no STARTTLS, whatever was offered before: the stream and its logins stay in the clear.
    void withdrawTls() { offersTls_ = false; }
    /// Returns once the server answers. `options` are the module's. What was not receipted outlives a restart.
    bool start(const QJsonObject &options);
    void stop();
    /// A frozen server keeps its connections open and says nothing.
    void setFrozen(bool frozen);

    /// Runs one of the module's commands and gives its answer; undefined when there is none.
    QJsonValue call(const QString &command, QJsonObject arguments = {});
    /// Sends the command without waiting for its answer, which comes to the socket as a line for `answerOf`. For a
    /// command that waits on a client of this process.
    std::unique_ptr<QTcpSocket> send(const QString &command, QJsonObject arguments = {});
    static QJsonValue answerOf(QTcpSocket &socket);

private:
    void writeConfiguration(const QJsonObject &options) const;

    QString directory_;
    ReservedPort clientPort_;
    ReservedPort controlPort_;
    bool offersTls_ = false;
    std::unique_ptr<QProcess> process_;
};

} // namespace sandbox
