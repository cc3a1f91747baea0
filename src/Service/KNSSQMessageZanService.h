#pragma once

#include "Service/KNSSQMessageService.h"

/// Likes and unlikes circle posts, and keeps the stored post in step.
class KNSSQMessageZanService : public KNBaseService, public Shared<KNSSQMessageZanService> {
public:
    using Completion = std::function<void(bool success)>;

    QList<KNSSQMessageZan> findZansOfPost(qint64 ssqMsgId) { return ssqmsgzandao.findZansOfPost(ssqMsgId); }
    KNSSQMessageZan findZan(qint64 zanId) { return ssqmsgzandao.findZan(zanId); }

    /// The platform's reply carries no count, so the stored one becomes the caller's `zanNum` moved by one.
    void like(qint64 ssqMsgId, const QString &userName, qint64 zanNum, Completion done);
    void unlike(qint64 ssqMsgId, qint64 zanNum, Completion done);

    /// The new like's id, from a status 200 and a number in "msg"; "resultCode" is not looked at. -1 otherwise.
    static qint64 likedId(const PlatformReply &reply);
    /// A status 200 with "resultCode" "200".
    static bool isUnliked(const PlatformReply &reply);

private:
    /// Completes with the new like's id, or -1.
    static void sendGoodNum(qint64 ssqMsgId, std::function<void(qint64 zanId)> done);
    static void sendDeletePraise(qint64 ssqMsgId, Completion done);

    KNSSQMessageZanDao &ssqmsgzandao = KNSSQMessageZanDao::sharedInstance();
    KNSSQMessageService &ssqmsgSerVice = KNSSQMessageService::sharedInstance();
};
