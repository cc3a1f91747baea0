#pragma once

#include "Dao/KNMutiChatGroupDao.h"
#include "Service/KNBaseService.h"
#include "Service/OwnerCache.h"

/// The rooms of the selected identity.
class KNMutiChatGroupService : public KNBaseService, public Shared<KNMutiChatGroupService> {
public:
    void saveGroup(const KNMutiChatGroup &group);
    /// Makes the stored list equal to this one. A room that is gone takes its conversation along, not its messages.
    void saveGroups(const QList<KNMutiChatGroup> &groups);

    std::optional<KNMutiChatGroup> findGroupByName(const QString &name)
    {
        return mutiChatGroupDao.findGroupByName(name);
    }
    std::optional<KNMutiChatGroup> getGroup(const QString &roomCode);
    QList<KNMutiChatGroup> getAllGroups() { return mutiChatGroupDao.findAllGroups(); }

private:
    KNMutiChatGroupDao &mutiChatGroupDao = KNMutiChatGroupDao::sharedInstance();
    OwnerCache<QString, KNMutiChatGroup> cache_;
};
