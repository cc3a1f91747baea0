#pragma once

#include "Common/Codes.h"
#include "Model/KNBaseModel.h"
#include "Platform/Image.h"

/// One conversation: with a person, in a room, or of one category of notices.
struct KNMessageGroup : KNBaseModel {
    QString name;
    /// An address, or for a category the name of its icon.
    QString headPhotoUrl;
    Image headPhoto = Image::named("contact_icon");
    QString lastMsgId;
    qint64 unReadMsgCount = 0;
    QString type = XMPP_TYPE_HEADLINE;
    /// The other side: an identity id, a room code or a category's name.
    QString baseInfoId;
};
