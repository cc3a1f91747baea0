#pragma once

#include "Platform/XmlElement.h"

#include <QSocketNotifier>
#include <memory>
#include <strophe.h>

/// One connection through libstrophe, from the TCP handshake to its end. It never calls out: its owner calls `pump`
/// when the socket is ready and then looks at what has happened.
class XmppConnection : public QObject {
public:
    enum class Stage { Connecting, Connected, Authenticated, Closed };

    /// `address` is numeric, so that nothing blocks. Without a password the stream is opened and no more. With
    /// `requiresTls` nothing that logs in is sent unless the stream is secured: a server that offers no STARTTLS, or
    /// whose TLS fails, is left before it hears of the password.
    XmppConnection(const QString &jid, const std::optional<QString> &password, const QString &address, quint16 port,
                   bool requiresTls, const std::function<void()> &socketReady);
    ~XmppConnection() override;

    /// Goes out with the next `pump`.
    void write(const QString &xml) { outbox_ += xml.toUtf8(); }
    /// Writes and reads what the socket allows without waiting; true when bytes have arrived.
    bool pump();
    /// Writes what is waiting, and the end of the stream.
    void close();

    Stage stage() const { return stage_; }
    bool hasReachedServer() const { return reachedServer_; }
    /// The server's SASL failure, once it has sent one.
    const std::optional<XmlElement> &refusal() const { return refusal_; }
    const std::optional<XmlElement> &streamError() const { return streamError_; }
    /// TLS was required and the server offered none, so the stream ended before any login.
    bool lacksTls() const { return lacksTls_; }
    /// The system's error number for a connection that broke.
    int error() const { return error_; }
    std::vector<XmlElement> takeStanzas() { return std::exchange(inbox_, {}); }

private:
    static void didChange(xmpp_conn_t *, xmpp_conn_event_t event, int error, xmpp_stream_error_t *cause, void *self);
    static void didLog(void *self, xmpp_log_level_t level, const char *, const char *line);
    /// Notes a server that offers no STARTTLS on a stream that TLS must secure.
    void didReceiveFeatures(QByteArrayView xml);
    bool isReadable() const;

    xmpp_log_t log_{didLog, this};
    xmpp_ctx_t *context_;
    xmpp_conn_t *connection_;
    int socket_ = -1;
    QSocketNotifier readable_{QSocketNotifier::Read};
    QSocketNotifier writable_{QSocketNotifier::Write};

    Stage stage_ = Stage::Connecting;
    bool reachedServer_ = false;
    std::optional<XmlElement> refusal_;
    std::optional<XmlElement> streamError_;
    bool requiresTls_;
    bool lacksTls_ = false;
    int error_ = 0;
    QByteArray outbox_;
    std::vector<XmlElement> inbox_;
};
