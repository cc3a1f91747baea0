/*
 * Sends a like or its withdrawal and holds the post's id in pending_ until the reply.
 */
#include "Controllers/CircleController/SSQLiker.h"

#include "Service/KNSSQMessageZanService.h"

void SSQLiker::toggle(const SSQPost &post, const QString &userName, Completion done)
{
    if (pending_.contains(post->ssqMsgId))
        return;
    pending_.insert(post->ssqMsgId);
    // Fixed before the request, so that the reply applies and reports what was asked.
    const bool likes = post->isZan != 1;
    const auto answered = [this, post, likes, done = std::move(done)](bool success) {
        // Removed on failure too, and before done(), which may thus call toggle() again.
        pending_.remove(post->ssqMsgId);
        if (success)
            KNSSQMessageService::setLiked(post, likes);
        done(success, likes ? (success ? "点赞成功！" : "点赞失败！") : (success ? "取消赞成功！" : "取消赞失败！"));
    };
    KNSSQMessageZanService &zanService = KNSSQMessageZanService::sharedInstance();
    if (likes)
        zanService.like(post->ssqMsgId, userName, post->zanNum, answered);
    else
        zanService.unlike(post->ssqMsgId, post->zanNum, answered);
}
