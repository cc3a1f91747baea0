/*
 * Fills an identity from JSON, where "type" is the code and "typeName" its wording.
 */
#include "Model/KNIdentityInfo.h"

KNIdentityInfo KNIdentityInfo::initWithJson(const Json &json)
{
    return {.name = json["name"].text(),
            .identityTypeName = json["typeName"].text(),
            .identityType = json["type"].text(),
            .identityId = json["id"].text(),
            .orgName = json["orgName"].text()};
}
