#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNSSQMessageZan.h"

/// The likes of circle posts, one row a like and identity.
class KNSSQMessageZanDao : public KNBaseDao, public Shared<KNSSQMessageZanDao> {
public:
    KNSSQMessageZanDao() : KNBaseDao("ssqmessagezan", "0") {}

    /// Inserts, or updates the row of that `zanId`.
    void saveZan(const KNSSQMessageZan &like);
    /// A blank record when there is none.
    KNSSQMessageZan findZan(qint64 zanId);
    /// In the order in which they were first stored.
    QList<KNSSQMessageZan> findZansOfPost(qint64 ssqMsgId);
    /// Every like that this person has given the post.
    void deleteZan(qint64 sender, qint64 ssqMsgId);
    void deleteZansOfPost(qint64 ssqMsgId);
    void deleteZanById(qint64 zanId);

protected:
    void createTable() override;
    void createIndexes() override;

private:
    static KNSSQMessageZan zanFromRow(const SqlRow &row);
};
