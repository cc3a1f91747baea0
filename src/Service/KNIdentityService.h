#pragma once

#include "Model/KNIdentityInfo.h"
#include "Service/KNBaseService.h"

/// The account's identities, and the selection of one.
class KNIdentityService : public KNBaseService {
public:
    struct Identities {
        /// Without those of a mere registered user, which cannot be selected.
        QList<KNIdentityInfo> selectable;
        bool hasRegisteredUser = false;
    };

    /// Completes with none when the request fails.
    static void getShortIdentityList(const QString &userName, const QString &token,
                                     std::function<void(const std::optional<Identities> &)> done);
    /// Tells the platform, then stores the identity and its profile as the reply gives them.
    static void selectIdentity(const QString &identityId, std::function<void(bool success)> done);

private:
    static std::optional<Identities> parseIdentityList(const HttpReply &reply);
    static bool parseIdentityInfo(const HttpReply &reply);
};
