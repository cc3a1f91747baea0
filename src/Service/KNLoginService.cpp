/*
 * Trades a user name and password hash for an access token, and keeps the token, its time and the
 * credentials in the user defaults. `reLogin` repeats `login` with what an earlier success stored.
 */
#include "Service/KNLoginService.h"

#include "Common/Time.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "Platform/MainQueue.h"

void KNLoginService::login(const QString &userName, const QString &encryptPassWord, Completion completionHandler)
{
    const Form form = {{"grant_type", "password"},
                       {"client_id", OAUTH_CLIENT_ID},
                       {"client_secret", OAUTH_CLIENT_SECRET.text()},
                       {"username", userName},
                       {"password", encryptPassWord}};
    const auto done = [=](const HttpReply &reply) {
        completionHandler(handleTokenResponse(reply, userName, encryptPassWord));
    };
    // `Needs::Nothing` because there is no token before the first login. It also means that a
    // change of identity does not turn the reply into a failure.
    post(URL_OAUTH_TOKEN, form, done, Needs::Nothing);
}

void KNLoginService::reLogin(Completion completionHandler)
{
    // Both texts must exist before they are dereferenced. Without them the failure goes through
    // the main queue instead of being reported from inside this call.
    if (hasStoredCredentials())
        login(*Defaults::text(UD_USER_NAME), *Defaults::text(UD_PASSWORD), std::move(completionHandler));
    else
        MainQueue::post([completionHandler] { completionHandler(false); });
}

bool KNLoginService::hasStoredCredentials()
{
    return Defaults::text(UD_USER_NAME) && Defaults::text(UD_PASSWORD);
}

bool KNLoginService::isTokenExpired()
{
    const auto issued = Defaults::date(UD_ACCESS_TOKEN_TIME);
    // A missing time counts as expired. The twelve hours run from the local time at which the
    // token arrived.
    return !issued || isExpireFromTheTime(issued->toMSecsSinceEpoch(), TWELVE_HOURS);
}

bool KNLoginService::handleTokenResponse(const HttpReply &reply, const QString &userName,
                                         const QString &encryptPassWord)
{
    const QString token = reply.json()["access_token"].text();
    if (!reply.ok() || token.isEmpty())
        return false;
    Defaults::setText(UD_ACCESS_TOKEN, token);
    Defaults::setDate(UD_ACCESS_TOKEN_TIME, Clock::now());
    Defaults::setText(UD_USER_NAME, userName);
    Defaults::setText(UD_PASSWORD, encryptPassWord);
    return true;
}
