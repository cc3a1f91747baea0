#pragma once

#include "Service/KNMessageGroupService.h"

/// Single messages, and the history of notices that the message centre keeps.
class KNMessageService : public KNBaseService, public Shared<KNMessageService> {
public:
    using Completion = std::function<void(bool success, const QList<KNMessage> &messages)>;

    /// The new row's id, `KNMessageDao::duplicate` or `KNMessageDao::failed`.
    qint64 saveMessage(const KNMessage &message) { return messageDao.insertMessage(message); }
    /// Stores the message and makes it its conversation's last unless that one was sent later, or does neither: then
    /// false. `isLast` says whether it became the last.
    bool saveAsLastMessage(const KNMessage &message, bool *isLast = nullptr);
    void updateSuccessSend(const QString &msgId, const QString &state) { messageDao.updateSuccessSend(msgId, state); }

    std::optional<KNMessage> getMessage(const QString &msgId) { return messageDao.findMessage(msgId); }
    QList<KNMessage> getMessagesOfGroup(qint64 groupId) { return messageDao.findMessagesOfGroup(groupId); }
    QList<KNMessage> getAllMessages() { return messageDao.findAllMessages(); }

    /// Fetches and files the page after the stored cursor. Completes with all stored messages when the page held any,
    /// and otherwise with none.
    void getHistoryMessages(Completion done);
    /// A status 200 whose "code" is the text "0"; a number will not do.
    static bool isHistoryAnswered(const PlatformReply &reply)
    {
        return reply.ok() && reply.code.isString() && reply.code.text() == u"0";
    }

private:
    bool fileHistory(const QList<Json> &items);
    bool makeLastMessage(const KNMessage &message);

    KNMessageDao &messageDao = KNMessageDao::sharedInstance();
    KNMessageGroupService &messageGroupService = KNMessageGroupService::sharedInstance();
};
