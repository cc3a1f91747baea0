#pragma once

#include "Model/KNContact.h"

// A person's add-friend policy
inline constexpr QLatin1String REQUEST_OPTION_ANYONE{"0"};
inline constexpr QLatin1String REQUEST_OPTION_VERIFY{"1"};
inline constexpr QLatin1String REQUEST_OPTION_NOBODY{"2"};

// The relation between the user and a person
inline constexpr QLatin1String RELATION_NONE{"0"};
inline constexpr QLatin1String RELATION_REQUESTED{"1"};
inline constexpr QLatin1String RELATION_ACCEPTED{"2"}; // this and the next are set by the card, never by a reply
inline constexpr QLatin1String RELATION_REJECTED{"3"};
inline constexpr QLatin1String RELATION_FRIEND{"4"};
inline constexpr QLatin1String RELATION_SELF{"5"};

/// Somebody found by a search, or who asks to be a friend. Never stored.
struct KNPartlyContact : KNBaseModel {
    /// FRIEND_OPTION_0 or FRIEND_OPTION_1.
    QString requestDirection;
    /// Percent-encoded, as its sender's client sent it.
    QString requestMessage;
    QString requestOption;
    QString relationStatus;
    QString contactIdentityId;
    QString contactName;
    QString contactSign;
    QString contactOrgName;
    QString contactTypeName;
    QString headPhotoUrl;
    QString needUpdatePhoto = "0";
    Image headPhoto = KNContact::defaultHeadPhoto();

    static KNPartlyContact initWithJson(const Json &json, const QString &direction);

    /// `requestMessage` decoded, or as it is when it does not decode.
    QString readableMessage() const;
};

using PartlyContactPtr = std::shared_ptr<KNPartlyContact>;
