#pragma once

#include "Model/KNBaseModel.h"
#include "Platform/Image.h"

/// A category of platform notices.
struct KNAppMessageType : KNBaseModel {
    QString name;
    /// The name of the icon, not an address.
    QString headPhotoUrl;
    Image headPhoto = Image::named("messages_default_head");
};
