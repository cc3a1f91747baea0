#pragma once

#include "Model/KNBaseModel.h"
#include "Platform/Image.h"
#include "Platform/Json.h"

/// A heading under which the platform lists its applications.
struct KNAppInfoGroup : KNBaseModel {
    QString remoteId;
    QString name;
    /// Compared as text.
    QString sort;
    QString headPhotoUrl;
    Image headPhoto = Image::named("appinfo_icon");

    static KNAppInfoGroup initWithJson(const Json &json);
};
