#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNMutiChatGroup.h"

/// The rooms that the server last reported for each identity, with the user's setting for each.
class KNMutiChatGroupDao : public KNBaseDao, public Shared<KNMutiChatGroupDao> {
public:
    KNMutiChatGroupDao() : KNBaseDao("muti_chat_group", "1") {}

    /// Updates or inserts by room code. An empty `setInfo` keeps the stored one, and inserts as "0".
    void saveGroup(const KNMutiChatGroup &group);
    void saveGroups(const QList<KNMutiChatGroup> &groups);
    /// By row id.
    void deleteGroups(const QList<KNMutiChatGroup> &groups);

    std::optional<KNMutiChatGroup> findGroupByName(const QString &name);
    std::optional<KNMutiChatGroup> findGroupByRoomCode(const QString &roomCode);
    QList<KNMutiChatGroup> findAllGroups();

protected:
    void createTable() override;
    void createIndexes() override;

private:
    void addSetInfoColumn();
};
