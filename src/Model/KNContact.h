#pragma once

#include "Common/Codes.h"
#include "Model/KNBaseModel.h"
#include "Platform/Image.h"
#include "Platform/Json.h"

#include <memory>

/// The "on" value of a contact's text flags.
inline constexpr QLatin1String CONTACT_FLAG_ON{"1"};

/// A member of the contact list, or somebody known only from a message.
struct KNContact : KNBaseModel {
    QString indexTitle = QStringLiteral("#");
    QString contactName;
    QString selfIntro;
    QString mobile;
    QString contactIdentityId;
    /// The group of the contacts tab that lists the person.
    QString contactIdentityType;
    QString contactRegion;
    QString headPhotoUrl;
    QString needUpdatePhoto = QStringLiteral("0");
    Image headPhoto = defaultHeadPhoto();
    QString mobPublicFlag;
    QString contactType = QStringLiteral("0");
    /// A count to show on the row; never stored.
    qint64 badge = 0;
    /// "friend" for one who can be deleted.
    QString relation = QStringLiteral("default");

    /// From an element of the contact list.
    static KNContact initWithJson(const Json &json);
    static Image defaultHeadPhoto();

    /// Whether there is a picture to download that is newer than `headPhoto`.
    bool needsHeadPhoto() const;
};

using ContactPtr = std::shared_ptr<KNContact>;
