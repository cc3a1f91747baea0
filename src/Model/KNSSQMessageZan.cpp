/*
 * Builds one like from its JSON object, with the post's id supplied by the caller.
 */
#include "Model/KNSSQMessageZan.h"

std::optional<KNSSQMessageZan> KNSSQMessageZan::initWithJson(const Json &json, qint64 ssqMsgId)
{
    const auto zanId = json["id"].integer(), sender = json["userId"].integer();
    // An id of 0 passes, since this tests whether a number was read, not its value.
    if (!zanId || !sender)
        return {};
    return KNSSQMessageZan{.zanId = *zanId,
                           .sender = *sender,
                           .senderName = json["userName"].text(),
                           .senderHeadUrl = json["userHeadimg"].text(),
                           .ssqMsgId = ssqMsgId,
                           .createTime = json["createTime"].text()};
}
