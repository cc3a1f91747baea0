#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNMessage.h"

/// Every message that was sent or received, once for each identity.
class KNMessageDao : public KNBaseDao, public Shared<KNMessageDao> {
public:
    /// What `insertMessage` gives in place of a row id.
    static constexpr qint64 duplicate = -1, failed = -2;

    KNMessageDao() : KNBaseDao("message", "2") {}

    void deleteMessagesOfGroup(qint64 groupId);
    qint64 insertMessage(const KNMessage &message);
    void updateSuccessSend(const QString &msgId, const QString &successSend);
    std::optional<KNMessage> findMessage(const QString &msgId);
    /// Oldest first; those of one second in the order they were stored.
    QList<KNMessage> findMessagesOfGroup(qint64 groupId);
    QList<KNMessage> findAllMessages();

protected:
    void createTable() override;
    void createIndexes() override;
};
