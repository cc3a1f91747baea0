#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNMessageGroup.h"

#include <QCache>

/// The conversations. The updates by row id do not look at the owner.
class KNMessageGroupDao : public KNBaseDao, public Shared<KNMessageGroupDao> {
public:
    KNMessageGroupDao() : KNBaseDao("message_group", "0") {}

    /// Leaves the conversation's messages alone.
    void deleteGroup(const QString &baseInfoId, const QString &type);
    /// The stored conversation of that partner and type, inserted when there is none; without an id when that fails.
    /// A stored one takes over a name that is not empty, and a picture address if it had none.
    KNMessageGroup saveGroup(KNMessageGroup group);

    std::optional<KNMessageGroup> findGroupById(qint64 id);
    std::optional<KNMessageGroup> findGroup(const QString &baseInfoId, const QString &type);
    std::optional<KNMessageGroup> findGroupByName(const QString &name);
    /// The most recently active first.
    QList<KNMessageGroup> findAllGroups();

    void incrementUnread(qint64 id);
    /// Whether the message became the last: one sent before the stored last message, which waited for its sender or
    /// was delivered again, does not take its place. A time of "0", a message without a send time, always does.
    bool updateLastMessage(qint64 id, const QString &updateTime, const QString &lastMsgId);
    void updateHeadPhoto(qint64 id, const Image &image);
    void clearUnread(qint64 id);

protected:
    void createTable() override;
    void createIndexes() override;

private:
    SqlLookup<KNMessageGroup> findFirst(const std::string &condition, SqlValues values);
    KNMessageGroup groupFromRow(const SqlRow &row);

    /// By their stored bytes: a conversation is read again for every message that it gets.
    QCache<QByteArray, Image> decodedHeads_{64};
};
