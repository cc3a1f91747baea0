#pragma once

#include "Dao/SSQPostItemDao.h"
#include "Model/KNSSQMessageZan.h"

/// The likes of circle posts, one row a like and identity.
class KNSSQMessageZanDao : public SSQPostItemDao<KNSSQMessageZan>, public Shared<KNSSQMessageZanDao> {
public:
    KNSSQMessageZanDao();

    /// Inserts, or updates the row of that `zanId`.
    void saveZan(const KNSSQMessageZan &like) { save(like); }
    /// A blank record when there is none.
    KNSSQMessageZan findZan(qint64 zanId) { return find(zanId); }
    /// In the order in which they were first stored.
    QList<KNSSQMessageZan> findZansOfPost(qint64 ssqMsgId) { return findOfPost(ssqMsgId); }
    /// Every like that this person has given the post.
    void deleteZan(qint64 sender, qint64 ssqMsgId);
    /// For forgetting a post's likes; nothing forgets them yet.
    void deleteZansOfPost(qint64 ssqMsgId) { deleteOfPost(ssqMsgId); }
    /// For taking back one stored like by its row; a like is taken back by its giver instead.
    void deleteZanById(qint64 zanId) { deleteByKey(zanId); }
};
