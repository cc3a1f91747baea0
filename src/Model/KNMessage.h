#pragma once

#include "Common/Codes.h"
#include "Model/KNBaseModel.h"
#include "Platform/Image.h"
#include "Platform/Json.h"
#include "Platform/XmlElement.h"

/// The `incoming` of a message composed on this device.
inline constexpr qint64 MESSAGE_OUTGOING = 1;

/// A chat message, a room message or a platform notice.
struct KNMessage : KNBaseModel {
    QString msgId;
    QString senderName;
    QString areacode;
    QString version;
    QString clientId;
    QString originMsgId;
    QString clientType;
    /// The peer's identity id or the room code; empty for a received stanza.
    QString receiver;
    /// Local time, "yyyyMMddHHmmss".
    QString createTime;
    QString smsFlag;
    /// The category of a notice.
    QString businessType;
    /// A JSON object with a notice's addresses under "2" and "1".
    QString linkAddr;
    QString sender;
    /// From the message centre; "0" is unread.
    QString status;
    QString content;
    /// The conversation's row id.
    qint64 groupId = -1;
    QString msgType = MSG_TYPE_TEXT;
    QString srcType = XMPP_TYPE_HEADLINE;
    /// Despite its name, 1 means outgoing.
    qint64 incoming = 0;
    QString successSend = SEND_STATE_UNSENT;

    // Not stored
    QString attrParams;
    QString details;
    Image headPhoto = Image::named(QStringLiteral("contact_icon"));
    QString roomCode;
    int retryTimes = 0;

    /// From an item of the message centre's history.
    static KNMessage initWithDictionary(const Json &item);
    /// None for a stanza without id, body, sender or type, and for one from another domain.
    static std::optional<KNMessage> initWithXmppMessage(const XmlElement &stanza);
};
