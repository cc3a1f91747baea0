#pragma once

#include "Service/KNBaseService.h"

/// The password grant and the token's age. The login state itself lives in the user defaults.
class KNLoginService : public KNBaseService {
public:
    using Completion = std::function<void(bool success)>;

    /// `encryptPassWord` is the password's `md5Base64`. A failed grant leaves everything stored as it was.
    static void login(const QString &userName, const QString &encryptPassWord, Completion completionHandler);
    /// The same grant with the stored user name and hash.
    static void reLogin(Completion completionHandler);
    static bool hasStoredCredentials();
    static bool isTokenExpired();

private:
    static bool handleTokenResponse(const HttpReply &reply, const QString &userName, const QString &encryptPassWord);
};
