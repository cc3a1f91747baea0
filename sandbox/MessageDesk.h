#pragma once

#include "sandbox/ChatServer.h"
#include "sandbox/School.h"

namespace sandbox {

/// A message as the chat server hands it to a client.
struct ChatMessage {
    QString id;
    /// An identity id.
    QString sender;
    QString body;
    /// A room's code makes it a room message, a category a notice.
    QString room;
    QString category;
    QString contentType = "1";
    /// Without one, the stanza carries no send time.
    QDateTime sentAt;

    QString xml() const;
};

/// Chat, and the message centre's history of notices.
class MessageDesk : public Desk {
public:
    explicit MessageDesk(School &school);

    /// Only tests touch it, from their own thread.
    ChatServer chatServer;

    /// Starts the chat server, or starts it again. With `listens` it keeps what clients send, for `heardFrom`.
    bool startChat(bool listens = false);
    /// Leaves a morning's messages waiting for the teacher's next login.
    void seedConversations();

    /// Delivered now if the identity is online, and at each login until it is receipted.
    void deliver(const QString &identityId, const QList<ChatMessage> &messages);
    /// Puts the text on the identity's streams as it is, once.
    void write(const QString &identityId, const QString &xml);
    void withholdAcknowledgements(bool withhold) { chatServer.call("withhold", {{"on", withhold}}); }

    bool isOnline(const QString &identityId) { return ask("online", identityId).toBool(); }
    /// Every stanza that the identity has sent since the server started and that holds `piece`.
    QStringList heardFrom(const QString &identityId, const QString &piece = {})
    {
        return chatServer.call("heard", {{"identity", identityId}, {"piece", piece}}).toVariant().toStringList();
    }
    /// The ids of the messages that the identity has not receipted.
    QStringList waitingFor(const QString &identityId) { return ask("waiting", identityId).toVariant().toStringList(); }
    /// The SASL mechanism of every authentication that a client has begun since the server started, in order.
    QStringList authentications() { return chatServer.call("authentications").toVariant().toStringList(); }
    /// Empty while none is bound.
    QString pushToken(const QString &identityId) { return ask("token", identityId).toString(); }

    void opened(bool everything) override;

private:
    QJsonValue ask(const QString &command, const QString &identityId);
    void seedHistory();
    Reply filterHistory(const Request &request) const;
    Reply chatPassword(const Request &request) const;

    School &school_;
    /// Newest first, as the message centre lists them.
    QList<QJsonObject> history_;
    /// Known to the chat server alone, which shows it when it asks for a password.
    QString serverKey_;
};

} // namespace sandbox
