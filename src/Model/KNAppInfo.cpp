/*
 * Fills an application from the platform's JSON, whose names differ from the fields in places, as
 * "id" and "imgPath" do.
 */
#include "Model/KNAppInfo.h"

KNAppInfo KNAppInfo::initWithJson(const Json &json)
{
    // C++ wants these in the order of declaration. remoteAppInfoGroupId is not read here and stays
    // empty.
    return {.remoteId = json["id"].text(),
            .type = json["type"].text(),
            .url = json["url"].text(),
            .remark = json["remark"].text(),
            .headPhotoUrl = json["imgPath"].text(),
            .className = json["className"].text(),
            .params = json["params"].text(),
            .sort = json["sort"].text(),
            .name = json["name"].text(),
            .shortcutFlag = json["shortcutFlag"].text(),
            .code = json["code"].text(),
            .packageName = json["packageName"].text(),
            .platformId = json["platformId"].text(),
            .recommendFlag = json["recommendFlag"].text()};
}
