#pragma once

#include "Dao/SSQPostItemDao.h"
#include "Model/KNSSQMessagePl.h"

/// The comments and replies under circle posts, one row a comment and identity.
class KNSSQMessagePlDao : public SSQPostItemDao<KNSSQMessagePl>, public Shared<KNSSQMessagePlDao> {
public:
    KNSSQMessagePlDao();

    /// Inserts, or updates the row of that `plId`.
    void saveComment(const KNSSQMessagePl &comment) { save(comment); }
    /// In the order in which they were first stored.
    QList<KNSSQMessagePl> findCommentsOfPost(qint64 ssqMsgId) { return findOfPost(ssqMsgId); }
    /// A blank record when there is none.
    KNSSQMessagePl findComment(qint64 plId) { return find(plId); }
    /// Ordered by the server's id, although the cursor is a row id; 0 for no cursor.
    QList<KNSSQMessagePl> findCommentsPage(qint64 ssqMsgId, qint64 limit, qint64 afterRowId);
    /// For trimming a post's stored comments; nothing trims them yet.
    void deleteCommentsAfter(qint64 ssqMsgId, qint64 afterRowId);
    /// For forgetting a post's comments; a post's comments are replaced, never dropped, for now.
    void deleteCommentsOfPost(qint64 ssqMsgId) { deleteOfPost(ssqMsgId); }
    void deleteComment(qint64 plId) { deleteByKey(plId); }
};
