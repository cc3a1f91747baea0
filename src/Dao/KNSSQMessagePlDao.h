#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNSSQMessagePl.h"

/// The comments and replies under circle posts, one row a comment and identity.
class KNSSQMessagePlDao : public KNBaseDao, public Shared<KNSSQMessagePlDao> {
public:
    KNSSQMessagePlDao() : KNBaseDao("ssqmessagepl", "0") {}

    /// Inserts, or updates the row of that `plId`.
    void saveComment(const KNSSQMessagePl &comment);
    /// In the order in which they were first stored.
    QList<KNSSQMessagePl> findCommentsOfPost(qint64 ssqMsgId);
    /// A blank record when there is none.
    KNSSQMessagePl findComment(qint64 plId);
    /// Ordered by the server's id, although the cursor is a row id; 0 for no cursor.
    QList<KNSSQMessagePl> findCommentsPage(qint64 ssqMsgId, qint64 limit, qint64 afterRowId);
    void deleteCommentsAfter(qint64 ssqMsgId, qint64 afterRowId);
    void deleteCommentsOfPost(qint64 ssqMsgId);
    void deleteComment(qint64 plId);

protected:
    void createTable() override;
    void createIndexes() override;

private:
    static KNSSQMessagePl commentFromRow(const SqlRow &row);
};
