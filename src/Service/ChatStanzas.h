#pragma once

#include "Model/KNMessage.h"
#include "Model/KNMutiChatGroup.h"

/// The forms that the client and the platform's XMPP server speak.
namespace ChatStanzas {

/// Carries the time of writing, so a message that is sent again gets a fresh one.
XmlElement message(const KNMessage &message, const QString &ownJid);
XmlElement receiptFor(const XmlElement &received);

XmlElement bindPushToken(const QString &token);
XmlElement unbindPushToken();
XmlElement cleanBadge();

/// None unless the IQ holds a room list and comes from the server itself.
std::optional<QList<KNMutiChatGroup>> roomList(const XmlElement &iq, const QString &ownJid);

} // namespace ChatStanzas
