#pragma once

#include "Platform/Timer.h"
#include "Platform/XmlElement.h"

#include <QHostAddress>

class XmppConnection;

/// What an `Xmpp` stream asks and tells, always from the event loop.
class XmppDelegate {
public:
    virtual ~XmppDelegate() = default;

    /// Asked at each connection. Without one the stream stays unauthenticated.
    virtual std::optional<QString> password() = 0;
    virtual void xmppStreamDidConnect() = 0;
    virtual void xmppStreamDidAuthenticate() = 0;
    virtual void didNotAuthenticate(const XmlElement &error) = 0;
    virtual void didReceiveError(const XmlElement &error) = 0;
    /// `error` is the system's error number, or 0.
    virtual void didDetectAccidentalDisconnect(int error) = 0;
    virtual void didReceiveMessage(const XmlElement &stanza) = 0;
    /// A request that is taken in is answered with a result, any other with an error.
    virtual bool didReceiveIQ(const XmlElement &stanza) = 0;
};

/// A client stream on the main thread. From `connect` on it tries again after every failure and every loss, with
/// growing pauses, until it is disconnected or its password is refused.
class Xmpp : public QObject {
public:
    explicit Xmpp(XmppDelegate &delegate) : delegate_(delegate) {}
    ~Xmpp() override { disconnect(); }

    /// `address` is host or host:port. Does nothing unless `isDisconnected`, which it also is while a retry waits.
    /// With `requiresTls` a server that cannot secure the stream never hears of the password, and each such try counts
    /// as a lost connection; without it, TLS is used where the server offers it.
    void connect(const QString &jid, const QString &address, bool requiresTls);
    /// Writes what was sent so far and closes. The delegate hears no more.
    void disconnect();

    bool isDisconnected() const { return !connection_ && !lookingUp_; }
    bool isAuthenticating() const { return connected_ && !authenticated_; }
    bool isAuthenticated() const { return authenticated_; }
    const QString &jid() const { return jid_; }

    /// Dropped unless the stream is authenticated. An IQ without an id gets one.
    void send(XmlElement stanza);
    /// In capitals, with hyphens.
    static QString generateUUID();

private:
    void lookUpHost();
    void tryNextAddress();
    void pump();
    void dispatch(const XmlElement &stanza);
    void keepAlive();
    void didClose();
    void didFail();
    void dropConnection();

    XmppDelegate &delegate_;
    QString jid_;
    QString host_;
    quint16 port_ = 0;
    bool requiresTls_ = false;
    QList<QHostAddress> untried_;
    /// Receives the answer of the host lookup that is under way.
    std::unique_ptr<QObject> lookingUp_;
    XmppConnection *connection_ = nullptr;

    bool connected_ = false;
    bool authenticated_ = false;
    bool flushPosted_ = false;
    bool awaitingSign_ = false;
    bool reconnects_ = false;
    int failures_ = 0;
    Timer keepAlive_;
    Timer reconnect_;
};
