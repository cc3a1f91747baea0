#pragma once

#include "Service/KNSSQMessageService.h"

/// Writes and deletes comments on circle posts, and keeps the stored post's count in step.
class KNSSQMessagePlService : public KNBaseService, public Shared<KNSSQMessagePlService> {
public:
    /// On success the record comes back with its `plId` and `createTime`. If the platform names no id for it, `plId`
    /// stays 0 and nothing is stored.
    void comment(qint64 ssqMsgId, const KNSSQMessagePl &record,
                 std::function<void(bool success, const KNSSQMessagePl &)> done);
    void deleteComment(qint64 ssqMsgId, qint64 plId, std::function<void(bool success)> done);

    QList<KNSSQMessagePl> findCommentsOfPost(qint64 ssqMsgId) { return ssqmsgpldao.findCommentsOfPost(ssqMsgId); }
    KNSSQMessagePl findComment(qint64 plId) { return ssqmsgpldao.findComment(plId); }
    QList<KNSSQMessagePl> findCommentsPage(qint64 ssqMsgId, qint64 limit, qint64 afterRowId)
    {
        return ssqmsgpldao.findCommentsPage(ssqMsgId, limit, afterRowId);
    }

private:
    /// Completes with the new comment's id, or "-1".
    static void sendSaveLy(qint64 ssqMsgId, const KNSSQMessagePl &record, std::function<void(const QString &)> done);
    static void sendDeleteLy(qint64 plId, std::function<void(bool success)> done);
    void moveCount(qint64 ssqMsgId, int step);

    KNSSQMessagePlDao &ssqmsgpldao = KNSSQMessagePlDao::sharedInstance();
    KNSSQMessageService &ssqmsgSerVice = KNSSQMessageService::sharedInstance();
};
