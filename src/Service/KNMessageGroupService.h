#pragma once

#include "Dao/KNAppMessageTypeDao.h"
#include "Dao/KNMessageDao.h"
#include "Dao/KNMessageGroupDao.h"
#include "Service/KNMutiChatGroupService.h"

/// The conversations of the selected identity. A change by id touches only a conversation that it owns.
class KNMessageGroupService : public KNBaseService, public Shared<KNMessageGroupService> {
public:
    /// The stored conversation that the draft describes, made when it is missing; none for an unknown room or type.
    /// A "chat" draft gives `baseInfoId`, `name` and `headPhotoUrl`; without a name, a new conversation is called by
    /// the id. A "groupchat" draft gives `baseInfoId`, and a "headline" draft the category as its `name`.
    std::optional<KNMessageGroup> getMessageGroup(const KNMessageGroup &draft);
    /// The most recently active first.
    QList<KNMessageGroup> getAllMessageGroups() { return messageGroupDao.findAllGroups(); }

    /// With all its messages: for removing a conversation, which no screen offers yet.
    void deleteMessageGroup(const QString &baseInfoId, const QString &type);
    void deleteKeepingMessages(const QString &baseInfoId, const QString &type);

    void increaseUnreadCount(qint64 id);
    void clearUnread(qint64 id);
    /// Whether the message became the last; see `KNMessageGroupDao::updateLastMessage`.
    bool updateLastMessage(qint64 id, const QString &updateTime, const QString &lastMsgId);
    void updateHeadPhoto(qint64 id, const Image &image);

private:
    /// Type and `baseInfoId`.
    using Key = std::pair<QString, QString>;

    std::optional<KNMessageGroup> describe(const KNMessageGroup &draft);
    /// Drops the conversation from the cache; false when the identity has none of that id.
    bool willChange(qint64 id);

    KNMessageDao &messageDao = KNMessageDao::sharedInstance();
    KNMessageGroupDao &messageGroupDao = KNMessageGroupDao::sharedInstance();
    KNAppMessageTypeDao &appMessageTypeDao = KNAppMessageTypeDao::sharedInstance();
    KNMutiChatGroupService &mutiChatGroupService = KNMutiChatGroupService::sharedInstance();
    OwnerCache<Key, KNMessageGroup> cache_;
};
