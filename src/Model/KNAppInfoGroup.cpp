/*
 * Fills an application group from the platform's JSON; its row id stays absent.
 */
#include "Model/KNAppInfoGroup.h"

KNAppInfoGroup KNAppInfoGroup::initWithJson(const Json &json)
{
    return {.remoteId = json["id"].text(),
            .name = json["name"].text(),
            .sort = json["sort"].text(),
            .headPhotoUrl = json["imgPath"].text()};
}
