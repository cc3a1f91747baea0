/*
 * Reads a circle post with its comments and likes from JSON, and keeps its counters in range. A
 * post is taken whole or not at all: an unreadable id, sender, like state or counter of a list
 * that is there gives none.
 */
#include "Model/KNSSQMessage.h"

namespace {

QString joined(const Json &list)
{
    QString text;
    for (const Json &element : list.elements()) {
        if (!text.isEmpty())
            text += KNSSQMessage::pictureSeparator;
        // Null and nested elements are written as JSON, the others as their plain text.
        text += element.isNull() || element.isArray() || element.isObject() ? element.dump() : element.text();
    }
    // Posts are kept for as long as the feed is open, so none holds more room than its text needs.
    text.squeeze();
    return text;
}

/// The counter is read only beside its list. False when it is unreadable.
template <class Record>
bool readList(const Json &list, const Json &counter, qint64 postId, QList<Record> &records, qint64 &count)
{
    // A missing list is no error: records and count stay as they were, and the counter is not
    // looked at.
    if (list.isNull())
        return true;
    const auto elements = list.elements();
    records.reserve(records.size() + elements.size());
    for (const Json &element : elements) {
        // An element that cannot be read is left out alone, so the count, which comes from the
        // counter, may differ from the number of records.
        if (const auto record = Record::initWithJson(element, postId))
            records << *record;
    }
    count = counter.integer().value_or(0);
    return counter.integer().has_value();
}

} // namespace

std::optional<KNSSQMessage> KNSSQMessage::initWithJson(const Json &json)
{
    const auto postId = json["id"].integer(), sender = json["senderId"].integer(), liked = json["isSelfGood"].integer();
    if (!postId || !sender || !liked)
        return {};
    KNSSQMessage post{.ssqMsgId = *postId,
                      .sender = *sender,
                      .senderName = json["senderName"].text(),
                      .senderHeadUrl = json["senderHeadimg"].text(),
                      .senderType = json["userType"].text(),
                      .senderClass = json["classCodeList"].text(),
                      .sendType = json["sendType"].text(),
                      .shareInfo = json["shareinfo"].text(),
                      .content = json["content"].text(),
                      .myMind = json["myMind"].text(),
                      .isZan = *liked,
                      .createTime = json["createTime"].text()};
    // A link keeps its address in dataUrl and its pictures in webimg, while a picture post keeps
    // its pictures in dataUrl.
    const bool isLink = post.sendType == u"3" || post.sendType == u"4";
    if (post.sendType == SEND_TYPE_PICTURES)
        post.dataUrl = joined(json["imgsUrl"]);
    else if (post.sendType == SEND_TYPE_VIDEO || isLink)
        post.dataUrl = json["webUrl"].text();
    if (isLink)
        post.webimg = joined(json["imgsUrl"]);
    if (!readList(json["lyMessageDomainList"], json["lyNum"], *postId, post.ssqPlList, post.lyNum) ||
        !readList(json["ssqPraiseList"], json["goodNum"], *postId, post.ssqZanList, post.zanNum))
        return {};
    return post;
}

qint64 KNSSQMessage::counted(qint64 count, int step)
{
    // The count is brought into range before the step is added, so a step of 1 cannot overflow:
    // the largest value goes down by one and back up. A count of 0 with step -1 stays 0, and -5
    // with step 1 gives 1.
    return std::max<qint64>(0, std::clamp<qint64>(count, 0, std::numeric_limits<qint64>::max() - 1) + step);
}
