/*
 * Puts arbitrary text into an outgoing message and, where the text parses as XML, reads it as an
 * incoming stanza. What goes out must be well-formed, and messages or room lists from another
 * domain must not be accepted.
 */
#include "Common/Endpoints.h"
#include "Common/Jid.h"
#include "Common/Time.h"
#include "Fuzz.h"
#include "Service/ChatStanzas.h"

void fuzz(const QByteArray &input)
{
    const QString text = QString::fromUtf8(input), ownJid = "1001@" + IM_SERVER_HOST.text();
    // The server ends the stream at the first stanza that is not well-formed.
    const KNMessage typed{.msgId = text, .content = text, .srcType = XMPP_TYPE_CHAT};
    require(XmlElement::parse(ChatStanzas::message(typed, ownJid).toString()).has_value(), "any text can be sent");

    const auto stanza = XmlElement::parse(text);
    if (!stanza)
        return;
    require(XmlElement::parse(ChatStanzas::receiptFor(*stanza).toString()).has_value(), "any receipt can be sent");
    // A stanza without a from attribute is judged by ownJid, as if the own account had sent it.
    const bool isOurs = isOwnDomain(stanza->attribute("from").value_or(ownJid));
    if (ChatStanzas::roomList(*stanza, ownJid))
        require(isOurs, "no other server lists rooms");
    if (const auto message = KNMessage::initWithXmppMessage(*stanza)) {
        require(isOurs, "no other server's message is read");
        friendlyTimeText(message->createTime, true);
    }
}
