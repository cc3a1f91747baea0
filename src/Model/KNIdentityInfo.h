#pragma once

#include "Platform/Json.h"

/// One of the identities that an account holds. Never stored.
struct KNIdentityInfo {
    QString name;
    QString identityTypeName;
    QString identityType;
    QString identityId;
    QString orgName;

    static KNIdentityInfo initWithJson(const Json &json);
};
