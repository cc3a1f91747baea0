#include "Service/KNPasswordService.h"

#include "Common/Text.h"
#include "Platform/Defaults.h"
#include "Platform/Log.h"

void KNPasswordService::getUserID(const QString &trueName, const QString &userName,
                                  std::function<void(bool, const QString &)> completionHandler)
{
    const auto done = [completionHandler](const HttpReply &reply) {
        const PlatformReply read = PlatformReply::read(reply);
        if (!read.ok() || !read.hasBody)
            return completionHandler(false, {});
        const QString userID = userIDOf(read);
        // The id alone authorises a reset.
        Log::write("FindPassword_GetUserID=" + (userID.isEmpty() ? read.body.dump() : read.body.dumpMasking("msg")));
        completionHandler(!userID.isEmpty(), userID);
    };
    post(URL_CHECK_ACCOUNT_FOR_PORTAL, {{"realname", trueName}, {"account", userName}}, done, Needs::Nothing);
}

QString KNPasswordService::userIDOf(const PlatformReply &reply)
{
    return reply.ok() && reply.resultCodeIs(u"200") ? reply.msg.text() : QString();
}

void KNPasswordService::saveNewPassword(const QString &userID, const QString &newPassword,
                                        CodeCompletion completionHandler)
{
    const auto done = [completionHandler](const HttpReply &reply) {
        completionHandler(resultCodeOf(reply, "saveNewPassword", {"1", "2"}));
    };
    post(URL_SET_NEW_PASSWORD_FOR_PORTAL, {{"id", userID}, {"password", newPassword}}, done, Needs::Nothing);
}

void KNPasswordService::saveChangePassword(const QString &oldPassword, const QString &newPassword,
                                           CodeCompletion completionHandler)
{
    const auto done = [=, account = Defaults::text(UD_USER_NAME)](const HttpReply &reply) {
        const QString code = resultCodeOf(reply, "saveChangePassword", {"200", "500", "404"});
        if (isChanged(code) && account == Defaults::text(UD_USER_NAME)) {
            Defaults::setText(UD_PASSWORD, md5Base64(newPassword));
            Defaults::setText(UD_ORIGIN_PASSWORD, newPassword);
        }
        completionHandler(code);
    };
    if (accessToken().isEmpty())
        return Http::failLater(done);
    // The password is the account's, so the reply counts whichever identity is selected by then.
    post(URL_UPDATE_PASSWORD,
         {{"oldPassword", oldPassword}, {"newPassword", newPassword}, {UD_ACCESS_TOKEN, accessToken()}}, done,
         Needs::Nothing);
}
