#pragma once

#include "Dao/KNProfileDao.h"
#include "Service/KNBaseService.h"

/// The selected identity's profile. Nothing is kept in memory: every read goes to the store.
class KNProfileService : public KNBaseService, public Shared<KNProfileService> {
public:
    void saveProfile(KNProfile &profile) { profileDao.saveProfile(profile); }
    KNProfile getProfile() { return profileDao.getProfile(); }
    void updateHeadPhoto(const QString &url, const Image &image) { profileDao.updateHeadPhoto(url, image); }

    /// Gives the stored profile at once, and asks the platform for its five personal values.
    KNProfile getPersonalInfo(std::function<void(bool success, const KNProfile &)> done = {});

private:
    bool storePersonalInfo(const Json &json, KNProfile &profile);

    KNProfileDao &profileDao = KNProfileDao::sharedInstance();
};
