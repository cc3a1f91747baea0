#pragma once

#include "sandbox/School.h"

namespace sandbox {

/// Sign-in, identities, the profile and passwords.
class AccountDesk : public Desk {
public:
    explicit AccountDesk(School &school);

    /// The identity's add-friend policy, as it was last sent: "0" until then. These take the server's lock.
    QString friendPolicy(const QString &identityId) const;
    void setFriendPolicy(const QString &identityId, const QString &policy);

private:
    Reply grant(const Request &request);
    Reply listIdentities(const Request &request);
    Reply selectIdentity(const Request &request);
    Reply changePassword(const Request &request);
    Reply checkAccount(const Request &request);
    Reply resetPassword(const Request &request);

    School &school_;
    QMap<QString, QString> selected_;
    QMap<QString, QString> friendPolicies_;
};

} // namespace sandbox
