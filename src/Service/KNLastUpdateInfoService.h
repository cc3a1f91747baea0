#pragma once

#include "Dao/KNLastUpdateInfoDao.h"
#include "Service/KNBaseService.h"

/// Named stamps of the selected identity, by which features choose between a stored list and a fresh request.
class KNLastUpdateInfoService : public KNBaseService, public Shared<KNLastUpdateInfoService> {
public:
    bool setLastUpdateInfo(const QString &objName, const QString &version);
    std::optional<KNBaseDao::Stamp> getLastUpdateInfo(const QString &objName);

    /// Writes the stamp with the current time as its version.
    bool touch(const QString &objName);
    /// Whether the stamp is missing, unreadable or strictly older than `seconds`.
    bool isStale(const QString &objName, int seconds);

private:
    KNLastUpdateInfoDao &lastUpdateInfoDao = KNLastUpdateInfoDao::sharedInstance();
};
