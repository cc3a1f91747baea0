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

    /// The new comment's id from "msg", given a status 200 and "resultCode" "200" or "201"; "-1" otherwise.
    static QString commentedId(const PlatformReply &reply);
    /// A status 200 with "resultCode" "200".
    static bool isCommentDeleted(const PlatformReply &reply);

private:
    /// Completes with the new comment's id, or "-1".
    static void sendSaveLy(qint64 ssqMsgId, const KNSSQMessagePl &record, std::function<void(const QString &)> done);
    static void sendDeleteLy(qint64 plId, std::function<void(bool success)> done);
    void moveCount(qint64 ssqMsgId, int step);

    KNSSQMessagePlDao &ssqmsgpldao = KNSSQMessagePlDao::sharedInstance();
    KNSSQMessageService &ssqmsgSerVice = KNSSQMessageService::sharedInstance();
};
