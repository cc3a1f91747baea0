#pragma once

#include <QString>

// Codes are texts: stored, sent and compared exactly as they stand.

// Identity types
inline constexpr QLatin1String IDENTITY_TYPE_SYSTEM_ADMIN{"-1"};
inline constexpr QLatin1String IDENTITY_TYPE_TEACHER{"1"};
inline constexpr QLatin1String IDENTITY_TYPE_SCHOOL_ADMIN{"2"};
inline constexpr QLatin1String IDENTITY_TYPE_CITY_ADMIN{"3"};
inline constexpr QLatin1String IDENTITY_TYPE_AGENT{"4"};
inline constexpr QLatin1String IDENTITY_TYPE_PARENT{"5"};
inline constexpr QLatin1String IDENTITY_TYPE_EDU_ADMIN{"6"};
inline constexpr QLatin1String IDENTITY_TYPE_REGISTERED_USER{"-2"};

// Message content types
inline constexpr QLatin1String MSG_TYPE_TEXT{"1"};
inline constexpr QLatin1String MSG_TYPE_PICTURE{"2"};
inline constexpr QLatin1String MSG_TYPE_VOICE{"3"};
inline constexpr QLatin1String MSG_TYPE_LOCATION{"4"};
inline constexpr QLatin1String MSG_TYPE_VIDEO{"5"};
inline constexpr QLatin1String MSG_TYPE_PLATFORM{"60"};

// Send states
inline constexpr QLatin1String SEND_STATE_UNSENT{"0"};
inline constexpr QLatin1String SEND_STATE_OK{"1"};
inline constexpr QLatin1String SEND_STATE_FAILED{"2"};

// Conversation types
inline constexpr QLatin1String XMPP_TYPE_CHAT{"chat"};
inline constexpr QLatin1String XMPP_TYPE_GROUPCHAT{"groupchat"};
inline constexpr QLatin1String XMPP_TYPE_HEADLINE{"headline"};

// Contact kinds
inline constexpr QLatin1String CONTACT_TYPE_0{"0"}; // on the contact list
inline constexpr QLatin1String CONTACT_TYPE_1{"1"}; // known only as the sender of a message

// Friend-request directions
inline constexpr QLatin1String FRIEND_OPTION_0{"0"}; // found by a search
inline constexpr QLatin1String FRIEND_OPTION_1{"1"}; // asks to be a friend

// Organisation trees of the person picker
inline constexpr QLatin1String SELECT_DATA_TYPE_0{"0"};
inline constexpr QLatin1String SELECT_DATA_TYPE_1{"1"};
inline constexpr QLatin1String SELECT_DATA_TYPE_2{"2"};
inline constexpr QLatin1String SELECT_DATA_TYPE_3{"3"};
inline constexpr QLatin1String SELECT_DATA_TYPE_4{"4"};
inline constexpr QLatin1String SELECT_DATA_TYPE_5{"5"};
inline constexpr QLatin1String SELECT_DATA_TYPE_7{"7"};

// Node kinds of those trees
inline constexpr QLatin1String SELECT_NODE_TYPE_0{"0"}; // a group
inline constexpr QLatin1String SELECT_NODE_TYPE_1{"1"}; // a person

// User defaults
inline constexpr QLatin1String UD_NOT_AUTO_LOGIN{"notAutoLogin"};
inline constexpr QLatin1String UD_ACCESS_TOKEN{"access_token"}; // also the name of the request parameter
inline constexpr QLatin1String UD_ACCESS_TOKEN_TIME{"accessTokenTime"};
inline constexpr QLatin1String UD_USER_NAME{"userName"};
inline constexpr QLatin1String UD_PASSWORD{"passWord"};             // hashed, as the grant sends it
inline constexpr QLatin1String UD_ORIGIN_PASSWORD{"orginPassWord"}; // as typed, for chat
inline constexpr QLatin1String UD_IDENTITY_ID{"identityId"};
inline constexpr QLatin1String UD_IDENTITY_TYPE{"identityType"};
inline constexpr QLatin1String UD_DEVICE_TOKEN{"deviceToken"};
inline constexpr QLatin1String UD_SSQ_HEAD_IMG{"ssqheadimg"};

// Last-update stamps. None may equal a table name: both live in one table.
inline constexpr QLatin1String LUI_MSG_CURSOR{"cursor"};
inline constexpr QLatin1String LUI_CONTACT_LAST_UPDATE_TIME{"contactLastUpdateTime"};
inline constexpr QLatin1String LUI_CONTACT_LAST_APPEAR_TIME{"contactLastAppearTime"};
inline constexpr QLatin1String LUI_APP_LAST_UPDATE_TIME{"appLastUpdateTime"};
inline constexpr QLatin1String LUI_APP_LAST_APPEAR_TIME{"appLastAppearTime"};
inline constexpr QLatin1String LUI_SELECT_PERSON_LAST_UPDATE_TIME{"selectPersonLastUpdateTime"};
inline constexpr QLatin1String LUI_SELECT_PERSON_LAST_APPEAR_TIME{"selectPersonLastAppearTime"};
inline constexpr QLatin1String LUI_PROFILE_LAST_APPEAR_TIME{"profileLastAppearTime"};

// Ages, in seconds, after which something is fetched again
inline constexpr int TWELVE_HOURS = 43'200;
inline constexpr int FOUR_HOURS = 14'400;

/// Empty for an unknown code.
QString identityTypeLabel(const QString &identityType);
/// The title of a tree's segment in the person picker.
QString selectDataTypeLabel(const QString &dataType);
