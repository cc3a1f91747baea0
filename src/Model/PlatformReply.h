#pragma once

#include "Platform/Http.h"

/// A reply of the platform, taken apart in this one place. What it means is each service's own rule: the rules differ
/// from request to request, so each reads this record by a named check beside the request.
struct PlatformReply {
    /// 0 when no complete response arrived.
    int status = 0;
    bool hasBody = false;
    /// Null when the body is not JSON.
    Json body;
    /// The verdict of most requests, and its message or value. As sent: a code may be text or a number, and a rule
    /// may tell them apart.
    Json resultCode;
    Json msg;
    /// The verdict of the order service and the message centre, and what they return.
    Json code;
    Json result;

    static PlatformReply read(const HttpReply &reply);
    /// A body that came without its status.
    static PlatformReply readBody(const Json &body);

    bool ok() const { return status == 200; }
    /// Whether "resultCode", read as text, is `wanted`.
    bool resultCodeIs(QStringView wanted) const { return resultCode.text() == wanted; }
};
