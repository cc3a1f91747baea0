/*
 * Makes messages from two sources: items of the message centre's history, which are copied field
 * by field, and XMPP stanzas, which must first pass checks of their parts and origin. For a
 * stanza, the helpers work out the content type and the sending time, and the type attribute
 * decides how the sender's address is split.
 */
#include "Model/KNMessage.h"

#include "Common/Jid.h"
#include "Common/Time.h"

namespace {

constexpr int timeDigits = 14;

// Follows one child name after another; once a step is missing, the rest are skipped and the
// result is null.
const XmlElement *descendant(const XmlElement &element, std::initializer_list<const char *> path)
{
    const XmlElement *found = &element;
    for (const char *name : path)
        found = found ? found->child(name) : nullptr;
    return found;
}

QString contentType(const XmlElement &stanza, const QString &content)
{
    // A type that the stanza names wins over the content, even when it is empty. Without one, the
    // first tag found decides, in the order picture, voice, video.
    if (const XmlElement *named = descendant(stanza, {"msgtype_norv", "msgtype"}))
        return named->text;
    return content.contains(u"<picture_norv>") ? MSG_TYPE_PICTURE
           : content.contains(u"<voice_norv>") ? MSG_TYPE_VOICE
           : content.contains(u"<video_norv>") ? MSG_TYPE_VIDEO
                                               : MSG_TYPE_TEXT;
}

/// A stanza that does not say when it was sent counts as sent now, so that it does not sort before everything.
QString sendTime(const XmlElement &stanza)
{
    const XmlElement *value = descendant(stanza, {"properties", "property", "value"});
    // A longer value is cut, so 17 digits with milliseconds keep their first 14. A shorter one, or
    // one with other characters, is replaced by the current time.
    const QString time = value ? value->text.left(timeDigits) : QString();
    return time.size() == timeDigits && isDigits(time) ? time : currentTimeString();
}

} // namespace

KNMessage KNMessage::initWithDictionary(const Json &item)
{
    // msgType and srcType are not read, so they keep their defaults, text and headline.
    return {.msgId = item["id"].text(),
            .senderName = item["senderName"].text(),
            .areacode = item["areacode"].text(),
            .version = item["version"].text(),
            .clientId = item["clientId"].text(),
            .originMsgId = item["originMsgId"].text(),
            .clientType = item["clientType"].text(),
            .receiver = item["receiver"].text(),
            .createTime = item["createTime"].text(),
            .smsFlag = item["smsFlag"].text(),
            .businessType = item["businessType"].text(),
            .linkAddr = item["linkAddr"].text(),
            .sender = item["sender"].text(),
            .status = item["status"].text(),
            .content = item["content"].text(),
            .attrParams = item["attrParams"].text(),
            .details = item["details"].text()};
}

std::optional<KNMessage> KNMessage::initWithXmppMessage(const XmlElement &stanza)
{
    const auto id = stanza.attribute("id"), from = stanza.attribute("from"), type = stanza.attribute("type");
    const XmlElement *body = stanza.child("body");
    if (!id || !from || !type || !body || !isOwnDomain(*from))
        return {};
    // A room speaks only from the room service and a person never does, so that neither can pose as the other.
    const bool spoken = *type == XMPP_TYPE_CHAT || *type == XMPP_TYPE_HEADLINE || *type == XMPP_TYPE_GROUPCHAT;
    // A groupchat from a person's domain gives true against false and is dropped, as is a chat
    // from the room service. Stanzas of other types skip this test.
    if (spoken && (*type == XMPP_TYPE_GROUPCHAT) != isRoomDomain(*from))
        return {};

    KNMessage message{.msgId = *id,
                      .createTime = sendTime(stanza),
                      .content = body->text,
                      .msgType = contentType(stanza, body->text),
                      .srcType = *type};
    // For a person this part of the address is the identity id, for a room its code.
    const QString node = from->left(from->indexOf('@'));
    if (*type == XMPP_TYPE_CHAT || *type == XMPP_TYPE_HEADLINE) {
        message.sender = node;
    } else if (*type == XMPP_TYPE_GROUPCHAT) {
        // A room's address ends in "/" and the speaker. Without a slash, indexOf gives -1 and the
        // whole address becomes the sender.
        message.sender = from->sliced(from->indexOf('/') + 1);
        message.roomCode = node;
    }
    if (const XmlElement *subject = stanza.child("subject"))
        message.businessType = subject->text;
    return message;
}
