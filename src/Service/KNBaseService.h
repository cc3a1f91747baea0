#pragma once

#include "Common/Codes.h"
#include "Common/Endpoints.h"
#include "Model/PlatformReply.h"
#include "Platform/Http.h"

/// The root of the services, and their one way to the platform.
class KNBaseService {
public:
    /// What must be stored for a request to be sent. Without it the request completes as a failure.
    enum class Needs { Nothing, Token, Identity };

    /// The selected identity's id, or "-1".
    static QString getDataOwner();
    /// Empty when none is stored.
    static QString accessToken();
    /// Whether the platform's last request that ended got no answer because its certificate did not check out.
    static bool platformRefusedCertificate();

protected:
    /// A reply belongs to the identity that asked: if another is selected by the time it arrives, `done` gets a
    /// failure in its place. A request that needs nothing belongs to no identity.
    static void post(const QString &url, const Form &form, Http::Completion done, Needs needs = Needs::Identity);
    /// Sends `fields`, then a part named "file" for each picture. One that cannot be read fails the whole, unsent.
    static void upload(const QString &url, const Form &fields, const QStringList &picturePaths, Http::Completion done);

    /// Logs the reply as "operation=…" and gives its "resultCode" if that is one of `known`; otherwise "0", also for
    /// any status but 200 and for an empty body.
    static QString resultCodeOf(const HttpReply &reply, const QString &operation, const QStringList &known);

private:
    static bool has(Needs needs);
    static Http::Completion forCurrentOwner(Http::Completion done);
};
