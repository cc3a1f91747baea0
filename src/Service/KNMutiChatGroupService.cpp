#include "Service/KNMutiChatGroupService.h"

#include "Service/KNMessageGroupService.h"

void KNMutiChatGroupService::saveGroup(const KNMutiChatGroup &group)
{
    cache_->remove(group.roomCode);
    mutiChatGroupDao.saveGroup(group);
}

void KNMutiChatGroupService::saveGroups(const QList<KNMutiChatGroup> &groups)
{
    KNMessageGroupService &conversations = KNMessageGroupService::sharedInstance();
    Transaction transaction(Store::sharedInstance());
    QList<KNMutiChatGroup> stale = getAllGroups();
    stale.removeIf([&](const KNMutiChatGroup &stored) {
        return std::ranges::count(groups, stored.roomCode, &KNMutiChatGroup::roomCode) > 0;
    });
    cache_->clear();
    mutiChatGroupDao.saveGroups(groups);
    mutiChatGroupDao.deleteGroups(stale);
    for (const KNMutiChatGroup &room : std::as_const(stale))
        conversations.deleteKeepingMessages(room.roomCode, XMPP_TYPE_GROUPCHAT);
    transaction.commit();
}

std::optional<KNMutiChatGroup> KNMutiChatGroupService::getGroup(const QString &roomCode)
{
    auto room = cache_.find(roomCode);
    if (!room && (room = mutiChatGroupDao.findGroupByRoomCode(roomCode)))
        cache_->insert(roomCode, *room);
    return room;
}
