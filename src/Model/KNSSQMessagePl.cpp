/*
 * Reads one circle comment from JSON and keeps its two person slots in step. Parsing hands the
 * writer and the person answered to `setPeople`, which lays them out, and `writer` reads that
 * layout back through `isReply`.
 */
#include "Model/KNSSQMessagePl.h"

std::optional<KNSSQMessagePl> KNSSQMessagePl::initWithJson(const Json &json, qint64 ssqMsgId)
{
    const auto plId = json["id"].integer(), writerId = json["senderId"].integer();
    if (!plId || !writerId)
        return {};
    std::optional<Person> answered;
    const QString name = json["recipientName"].text(), headUrl = json["recipientHeadimg"].text();
    // Somebody counts as answered when id, name and picture are all non-empty. Otherwise the item
    // becomes a plain comment, and even an unreadable recipient id does not drop it.
    if (!json["recipientId"].text().isEmpty() && !name.isEmpty() && !headUrl.isEmpty()) {
        const auto answeredId = json["recipientId"].integer();
        if (!answeredId)
            return {};
        answered = Person{*answeredId, name, headUrl};
    }
    KNSSQMessagePl comment{.plId = *plId,
                           .ssqMsgId = ssqMsgId,
                           .content = json["content"].text(),
                           .createTime = json["createTime"].text()};
    comment.setPeople({*writerId, json["senderName"].text(), json["senderHeadimg"].text()}, answered);
    return comment;
}

KNSSQMessagePl::Person KNSSQMessagePl::writer() const
{
    return isReply() ? Person{hfSender, hfSenderName, hfSenderHeadUrl} : Person{sender, senderName, senderHeadUrl};
}

void KNSSQMessagePl::setPeople(const Person &writer, const std::optional<Person> &answered)
{
    // Writer 7 answering 5 gives sender 5 and hfSender 7; with nobody answered, sender is 7 and
    // hfSender -1.
    const Person first = answered.value_or(writer), second = answered ? writer : Person{-1};
    sender = first.id;
    senderName = first.name;
    senderHeadUrl = first.headUrl;
    hfSender = second.id;
    hfSenderName = second.name;
    hfSenderHeadUrl = second.headUrl;
}
