/*
 * Inherits all chat behaviour and changes only the type its messages carry and the contact segue.
 */
#pragma once

#include "Controllers/MessageController/KNChatController.h"

/// The chat screen of a room.
class KNMutiChatController : public KNChatController {
protected:
    QString chatType() const override { return XMPP_TYPE_GROUPCHAT; }
    QString segueIdentifier() const override { return "toContactDetailFromMutiChatNavigation"; }
};
