#pragma once

#include "Model/PlatformReply.h"

/// The platform's verdict on a request, as text. What a code means is the rule of the service that asked.
struct KNJsonResult {
    QString msg;
    QString resultCode;

    static KNJsonResult initWithJson(const Json &json) { return initWithReply(PlatformReply::readBody(json)); }
    static KNJsonResult initWithReply(const PlatformReply &reply)
    {
        return {reply.msg.text(), reply.resultCode.text()};
    }
};
