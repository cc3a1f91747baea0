#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNProfile.h"

/// The profile of each identity, one row an item.
class KNProfileDao : public KNBaseDao, public Shared<KNProfileDao> {
public:
    KNProfileDao() : KNBaseDao("profile", "1") {}

    /// Replaces the ten items that selecting an identity delivers, and stamps the record with its owner.
    bool saveProfile(KNProfile &profile);
    bool saveProfileValue(const QString &name, const QString &value);
    /// Does nothing until the item "headPhotoUrl" exists.
    void updateHeadPhoto(const QString &url, const Image &image);
    KNProfile getProfile();

protected:
    void createTable() override;
};
