/*
 * Splits a platform reply into the fields that the services judge, adding the HTTP status when
 * there is one.
 */
#include "Model/PlatformReply.h"

PlatformReply PlatformReply::read(const HttpReply &reply)
{
    PlatformReply read = readBody(reply.json());
    read.status = reply.status;
    // Replaces the value from `readBody`, so that a body that is not JSON still counts.
    read.hasBody = !reply.body.isEmpty();
    return read;
}

PlatformReply PlatformReply::readBody(const Json &body)
{
    return {.hasBody = body.isValid(),
            .body = body,
            .resultCode = body["resultCode"],
            .msg = body["msg"],
            .code = body["code"],
            .result = body["result"]};
}
