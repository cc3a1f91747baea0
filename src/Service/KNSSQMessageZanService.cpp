#include "Service/KNSSQMessageZanService.h"

#include "Common/Time.h"

void KNSSQMessageZanService::like(qint64 ssqMsgId, const QString &userName, qint64 zanNum, Completion done)
{
    sendGoodNum(ssqMsgId, [=, this](qint64 zanId) {
        if (zanId == -1)
            return done(false);
        Transaction transaction(Store::sharedInstance());
        ssqmsgzandao.saveZan({.zanId = zanId,
                              .sender = getDataOwner().toLongLong(),
                              .senderName = userName,
                              .ssqMsgId = ssqMsgId,
                              .createTime = currentTimeString()});
        ssqmsgSerVice.setZanNum(ssqMsgId, KNSSQMessage::counted(zanNum, 1));
        ssqmsgSerVice.setIsZan(ssqMsgId, 1);
        transaction.commit();
        done(true);
    });
}

void KNSSQMessageZanService::unlike(qint64 ssqMsgId, qint64 zanNum, Completion done)
{
    sendDeletePraise(ssqMsgId, [=, this](bool success) {
        if (success) {
            Transaction transaction(Store::sharedInstance());
            ssqmsgzandao.deleteZan(getDataOwner().toLongLong(), ssqMsgId);
            ssqmsgSerVice.setZanNum(ssqMsgId, KNSSQMessage::counted(zanNum, -1));
            ssqmsgSerVice.setIsZan(ssqMsgId, 0);
            transaction.commit();
        }
        done(success);
    });
}

void KNSSQMessageZanService::sendGoodNum(qint64 ssqMsgId, std::function<void(qint64)> done)
{
    post(URL_SSQ_SAVE_GOOD_NUM.text() + '/' + QString::number(ssqMsgId),
         {{"userid", getDataOwner()}, {UD_ACCESS_TOKEN, accessToken()}},
         [done = std::move(done)](const HttpReply &reply) { done(likedId(PlatformReply::read(reply))); });
}

void KNSSQMessageZanService::sendDeletePraise(qint64 ssqMsgId, Completion done)
{
    post(URL_SSQ_DELETE_PRAISE,
         {{"userid", getDataOwner()}, {UD_ACCESS_TOKEN, accessToken()}, {"sendId", QString::number(ssqMsgId)}},
         [done = std::move(done)](const HttpReply &reply) { done(isUnliked(PlatformReply::read(reply))); });
}

qint64 KNSSQMessageZanService::likedId(const PlatformReply &reply)
{
    return reply.ok() ? reply.msg.integer().value_or(-1) : -1;
}

bool KNSSQMessageZanService::isUnliked(const PlatformReply &reply)
{
    return reply.ok() && reply.resultCodeIs(u"200");
}
