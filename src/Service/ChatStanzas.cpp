/*
 * Builds the XML elements that the client sends to the XMPP server, and reads the room list that
 * comes back. The functions keep no state and send nothing: each returns a value made from its
 * arguments and from the deployment, device and defaults settings. The three push requests share
 * one builder, and differ in their action and in the attributes that they carry.
 */
#include "Service/ChatStanzas.h"

#include "Common/Endpoints.h"
#include "Common/Jid.h"
#include "Common/Time.h"
#include "Platform/Defaults.h"
#include "Platform/Device.h"

namespace {

using Attributes = decltype(XmlElement::attributes);

QString ownNamespace(const char *suffix)
{
    return Deployment::sharedInstance().xmppNamespacePrefix + suffix;
}

XmlElement textElement(const QString &name, const QString &text)
{
    return {name, {}, text};
}

// The action ends the namespace of the child element: "bind" gives "jabber:iq:token:bind".
XmlElement pushQuery(const QString &action, Attributes attributes)
{
    attributes.prepend({"xmlns", "jabber:iq:token:" + action});
    const QString host = IM_SERVER_HOST;
    return {"iq", {{"type", "set"}, {"to", host + IM_PUSH_INFIX + host}}, {}, {{"applePush", attributes}}};
}

Attributes device()
{
    return {{"os", Device::model()}, {"jid", Defaults::textOrEmpty(UD_IDENTITY_ID)}};
}

// An address with '@' or '/' passes only if it equals `ownJid`, so another user of an own domain
// cannot pose as the server.
bool isServer(const QString &from, const QString &ownJid)
{
    return from.compare(ownJid, Qt::CaseInsensitive) == 0 ||
           (!from.contains('@') && !from.contains('/') && isOwnDomain(from));
}

} // namespace

XmlElement ChatStanzas::message(const KNMessage &message, const QString &ownJid)
{
    // The infix joins receiver and host, so it alone decides whether the message goes to a room or
    // to a single user.
    const QLatin1String infix = message.srcType == XMPP_TYPE_GROUPCHAT ? IM_CONFERENCE_INFIX : QLatin1String("@");
    const XmlElement contentType{
        "msgtype_norv", {{"xmlns", ownNamespace(".msgtype")}}, {}, {textElement("msgtype", message.msgType)}};
    const XmlElement time{
        "property", {}, {}, {textElement("name", "norvmessage.time"), textElement("value", currentTimeString(true))}};
    const XmlElement properties{
        "properties", {{"xmlns", Deployment::sharedInstance().xmppPropertiesNamespace}}, {}, {time}};
    return {"message",
            {{"type", message.srcType},
             {"id", message.msgId},
             {"from", ownJid},
             {"to", message.receiver + infix + IM_SERVER_HOST.text()}},
            {},
            {textElement("body", message.content), contentType, properties}};
}

XmlElement ChatStanzas::receiptFor(const XmlElement &received)
{
    XmlElement receipt{"message", {}, {}, {{"recvok", {{"xmlns", ownNamespace(".recvflag")}}}}};
    // Type and id are kept while sender and recipient swap places. An attribute that the received
    // message lacks is left out, not sent empty.
    for (const auto &[ours, theirs] : {std::pair{"type", "type"}, {"to", "from"}, {"id", "id"}, {"from", "to"}}) {
        if (const auto value = received.attribute(theirs))
            receipt.setAttribute(ours, *value);
    }
    return receipt;
}

XmlElement ChatStanzas::bindPushToken(const QString &token)
{
    return pushQuery("bind", Attributes{{"token", token}} + device());
}

XmlElement ChatStanzas::unbindPushToken()
{
    return pushQuery("unbind", {});
}

XmlElement ChatStanzas::cleanBadge()
{
    return pushQuery("clean", device());
}

std::optional<QList<KNMutiChatGroup>> ChatStanzas::roomList(const XmlElement &iq, const QString &ownJid)
{
    const XmlElement *list = iq.child("muc", ownNamespace(".rooms.all"));
    // A missing sender counts as `ownJid`, and so as the server.
    if (!list || iq.attribute("type") == u"error" || !isServer(iq.attribute("from").value_or(ownJid), ownJid))
        return {};
    QList<KNMutiChatGroup> rooms;
    for (const XmlElement &room : list->children) {
        // "12#Maths" gives code "12" and name "Maths". Text without '#' is skipped, and anything
        // after a second '#' is dropped.
        if (const QStringList pieces = room.text.split('#'); room.name == u"room" && pieces.size() > 1)
            rooms.append({.name = pieces[1], .roomCode = pieces[0]});
    }
    return rooms;
}
