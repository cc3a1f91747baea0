#pragma once

#include "Model/KNBaseModel.h"
#include "Platform/Image.h"

/// A group-chat room.
struct KNMutiChatGroup : KNBaseModel {
    QString name;
    /// The node of the room's address.
    QString roomCode;
    QString headPhotoUrl;
    Image headPhoto = Image::named("msg_icon_groupchat");
    /// The room's messages are on for "0" and off for "1"; empty leaves the stored choice alone.
    QString setInfo;
};
