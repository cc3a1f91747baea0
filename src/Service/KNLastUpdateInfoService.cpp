/*
 * Passes named stamps to and from the DAO and judges their age.
 */
#include "Service/KNLastUpdateInfoService.h"

#include "Common/Time.h"

bool KNLastUpdateInfoService::setLastUpdateInfo(const QString &objName, const QString &version)
{
    return lastUpdateInfoDao.saveLastUpdateInfo(objName, version);
}

std::optional<KNBaseDao::Stamp> KNLastUpdateInfoService::getLastUpdateInfo(const QString &objName)
{
    return lastUpdateInfoDao.getLastUpdateInfo(objName);
}

bool KNLastUpdateInfoService::touch(const QString &objName)
{
    return setLastUpdateInfo(objName, QString::number(currentTimeMillis()));
}

bool KNLastUpdateInfoService::isStale(const QString &objName, int seconds)
{
    const auto stamp = getLastUpdateInfo(objName);
    // The age comes from the stamp's `time`, not its `version`. Unreadable text becomes 0, the
    // start of 1970, and so counts as stale.
    return !stamp || isExpireFromTheTime(parseInteger(stamp->time).value_or(0), seconds);
}
