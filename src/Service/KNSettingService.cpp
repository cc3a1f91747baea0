#include "Service/KNSettingService.h"

void KNSettingService::saveAddFriendOperation(int option, std::function<void(const QString &)> completionHandler)
{
    // The platform numbers the first two the other way round.
    const QString friendsValid = option == 0 ? "1" : option == 1 ? "0" : "2";
    const auto done = [this, option, completionHandler](const HttpReply &reply) {
        const QString code = resultCodeOf(reply, "saveAddFriend", {"200", "500", "404"});
        if (isSaved(code))
            setAddFriendOption(option);
        completionHandler(code);
    };
    post(URL_UPDATE_FRIENDS_VALID,
         {{"userID", getDataOwner()}, {UD_ACCESS_TOKEN, accessToken()}, {"friendsValid", friendsValid}}, done);
}
