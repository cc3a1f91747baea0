#pragma once

#include "Platform/Xmpp.h"
#include "Service/MessageInbox.h"

#include <QMap>

/// The chat client of the selected identity: presence and the push token, sending until the server acknowledges, and
/// receipts for what has been filed.
class KNXMPPStreamDelegate : private XmppDelegate {
public:
    ~KNXMPPStreamDelegate() override { disconnect(); }

    /// Does nothing while a connection is up or under way.
    void connect();
    /// Messages that are still unacknowledged keep the send state they have.
    void disconnect();
    bool isAuthenticated() const { return xmppStream_.isAuthenticated(); }
    /// While a connection is being made or signed in; not while a retry waits.
    bool isConnecting() const { return !xmppStream_.isDisconnected() && !isAuthenticated(); }

    /// Fails the message at once unless the stream is authenticated.
    void sendMessage(const KNMessage &message);
    static QString generateUUID() { return Xmpp::generateUUID(); }

    /// Sends nothing when no device token is stored.
    void bindPushToken();
    void unbindPushToken();
    void cleanBadge();

    MessageInbox inbox;
    std::function<void()> onAuthenticated;
    /// A message has failed for want of a connection.
    std::function<void()> onSendFailed;

private:
    std::optional<QString> password() override;
    void xmppStreamDidConnect() override;
    void xmppStreamDidAuthenticate() override;
    void didNotAuthenticate(const XmlElement &error) override;
    void didReceiveError(const XmlElement &error) override;
    void didDetectAccidentalDisconnect(int error) override;
    void didReceiveMessage(const XmlElement &stanza) override;
    bool didReceiveIQ(const XmlElement &stanza) override;

    void goOnline();
    void goOffline();
    void retrySendTimer();
    void finishSending(const QString &msgId, const QString &state);
    void logAndSend(const XmlElement &stanza);
    /// Whether the identity that connected is still the selected one.
    bool servesSelectedIdentity() const;

    Xmpp xmppStream_{*this};
    QString identityId_;
    /// Written and not yet acknowledged, by id.
    QMap<QString, KNMessage> cache_;
    Timer timer_;
};
