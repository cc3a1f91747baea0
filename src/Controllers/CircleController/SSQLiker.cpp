#include "Controllers/CircleController/SSQLiker.h"

#include "Service/KNSSQMessageZanService.h"

void SSQLiker::toggle(const SSQPost &post, const QString &userName, Completion done)
{
    if (pending_.contains(post->ssqMsgId))
        return;
    pending_.insert(post->ssqMsgId);
    const bool likes = post->isZan != 1;
    const auto answered = [this, post, likes, done = std::move(done)](bool success) {
        pending_.remove(post->ssqMsgId);
        if (success) {
            post->isZan = likes;
            post->zanNum = KNSSQMessage::counted(post->zanNum, likes ? 1 : -1);
        }
        done(success, QString(likes ? "点赞" : "取消赞") + (success ? "成功！" : "失败！"));
    };
    KNSSQMessageZanService &zanService = KNSSQMessageZanService::sharedInstance();
    if (likes)
        zanService.like(post->ssqMsgId, userName, post->zanNum, answered);
    else
        zanService.unlike(post->ssqMsgId, post->zanNum, answered);
}
