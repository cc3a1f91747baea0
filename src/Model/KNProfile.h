#pragma once

#include "Model/KNBaseModel.h"
#include "Platform/Image.h"

/// The person behind the selected identity.
struct KNProfile : KNBaseModel {
    QString profileName;
    /// Receives a stored item whose name is none of the fields below.
    QString profileValue;
    QString userId;
    QString name;
    QString identityId;
    QString type;
    QString areaCode;
    QString orgId;
    QString orgType;
    QString orgCode;
    QString orgName;
    QString email;
    QString mobile;
    QString selfIntro;
    QString headPhotoUrl;
    Image headPhoto = Image::named("profile_head");
    QString mobPublicFlag;
};
