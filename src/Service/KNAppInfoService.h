#pragma once

#include "Dao/KNAppInfoDao.h"
#include "Service/KNBaseService.h"

/// The app centre's list. It is always served from the store, which a reply refreshes first.
class KNAppInfoService : public KNBaseService, public Shared<KNAppInfoService> {
public:
    using Completion = std::function<void(const QList<KNAppInfo> &apps)>;

    /// The stored applications and then the entry that adds more. Asks the platform first when forced, when it was
    /// last asked over four hours ago, or while no group is stored; otherwise completes before it returns.
    void getAppInfos(bool force, Completion done);

    QList<KNAppInfoGroup> loadAppInfoGroups() { return appInfoDao.findAllGroups(); }
    QList<KNAppInfo> loadStoredAppInfos() { return appInfoDao.findAllApps(); }
    void updateHeadPhoto(qint64 id, const Image &image) { appInfoDao.updateHeadPhoto(id, image); }
    /// The user's choice of whether the app shows on the grid, a `KNAppInfo` flag.
    void setShortcut(const QString &remoteId, const QString &flag) { appInfoDao.setShortcut(remoteId, flag); }

private:
    QList<KNAppInfo> appendAddApplicationEntry();
    void requestAppInfos(std::function<void()> done);
    void onAppInfosResponse(const HttpReply &reply);
    void replaceAppInfoGroups(const QList<KNAppInfoGroup> &groups);
    void replaceAppInfos(const QList<KNAppInfo> &apps);

    KNAppInfoDao &appInfoDao = KNAppInfoDao::sharedInstance();
};
