#include "Service/KNProfileService.h"

#include "Common/Text.h"
#include "Platform/Log.h"

namespace {

struct PersonalValue {
    const char *replyKey;
    const char *storedName;
    QString KNProfile::*field;
};

constexpr PersonalValue personalValues[] = {
    {"name", "name", &KNProfile::name},
    {"selfIntro", "selfIntro", &KNProfile::selfIntro},
    {"imgPath", "headPhotoUrl", &KNProfile::headPhotoUrl},
    {"mobile", "mobile", &KNProfile::mobile},
    {"mobPublicFlag", "mobPublicFlag", &KNProfile::mobPublicFlag},
};

} // namespace

KNProfile KNProfileService::getPersonalInfo(std::function<void(bool, const KNProfile &)> done)
{
    KNProfile profile = getProfile();
    post(URL_GET_PERSONAL_INFO, {{UD_ACCESS_TOKEN, urlEncoded(accessToken())}},
         [this, profile, done = std::move(done)](const HttpReply &reply) mutable {
             const Json json = reply.json();
             Log::write("PersonalInfo=" + json.dump());
             const bool success = reply.ok() && storePersonalInfo(json, profile);
             if (done)
                 done(success, profile);
         });
    return profile;
}

bool KNProfileService::storePersonalInfo(const Json &json, KNProfile &profile)
{
    // An error object, or one of wrong types, would otherwise blank everything.
    if (std::ranges::all_of(personalValues,
                            [&](const PersonalValue &value) { return json[value.replyKey].text().isEmpty(); }))
        return false;
    Transaction transaction(Store::sharedInstance());
    for (const PersonalValue &value : personalValues) {
        profile.*value.field = json[value.replyKey].text();
        profileDao.saveProfileValue(value.storedName, profile.*value.field);
    }
    // The values are right to show even if they could not be kept.
    transaction.commit();
    return true;
}
