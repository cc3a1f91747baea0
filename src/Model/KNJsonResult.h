#pragma once

#include "Platform/Json.h"

/// The platform's verdict on a request.
struct KNJsonResult {
    QString msg;
    QString resultCode;

    static KNJsonResult initWithJson(const Json &json) { return {json["msg"].text(), json["resultCode"].text()}; }

    bool isSuccess() const { return resultCode == u"200"; }
};
