#pragma once

#include "Service/KNBaseService.h"

/// Resetting a forgotten password at the portal, and changing a known one. Passwords travel as typed.
class KNPasswordService : public KNBaseService {
public:
    using CodeCompletion = std::function<void(const QString &code)>;

    /// Succeeds only with a user id.
    static void getUserID(const QString &trueName, const QString &userName,
                          std::function<void(bool success, const QString &userID)> completionHandler);
    /// "2" stored, "1" the same as the old one, "0" any failure.
    static void saveNewPassword(const QString &userID, const QString &newPassword, CodeCompletion completionHandler);
    /// Whether a code of `saveNewPassword` reports the password stored, or refused as the old one.
    static bool isReset(const QString &code) { return code == u"2"; }
    static bool isTheOldPassword(const QString &code) { return code == u"1"; }
    /// "200", "500" or "404" from the platform, otherwise "0". On "200" the new password replaces the stored one.
    static void saveChangePassword(const QString &oldPassword, const QString &newPassword,
                                   CodeCompletion completionHandler);
    /// Whether a code of `saveChangePassword` reports the password changed.
    static bool isChanged(const QString &code) { return code == u"200"; }

    /// The user id that "msg" holds with a status 200 and "resultCode" "200"; empty otherwise.
    static QString userIDOf(const PlatformReply &reply);
};
