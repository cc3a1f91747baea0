#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNAppInfo.h"
#include "Model/KNAppInfoGroup.h"

/// The app centre's applications and their groups, each found by `remoteId` and owner.
class KNAppInfoDao : public KNBaseDao, public Shared<KNAppInfoDao> {
public:
    KNAppInfoDao() : KNBaseDao("appinfo", "2") {}

    void saveGroup(const KNAppInfoGroup &group);
    /// A stored application keeps the user's grid choice, its place and its picture.
    void saveApp(const KNAppInfo &app);
    void saveGroups(const QList<KNAppInfoGroup> &groups);
    void saveApps(const QList<KNAppInfo> &apps);
    void deleteGroups(const QList<KNAppInfoGroup> &groups);
    void deleteApps(const QList<KNAppInfo> &apps);

    /// Also moves the application to the end of the list.
    void setShortcut(const QString &remoteId, const QString &shortcutFlag);
    void updateHeadPhoto(qint64 id, const Image &image);

    QList<KNAppInfoGroup> findAllGroups();
    /// In the order in which they were first stored or last switched.
    QList<KNAppInfo> findAllApps();
    /// The addresses alone, which is quicker than the applications.
    QStringList findAllAppUrls();

protected:
    void createTable() override;
    void createIndexes() override;

private:
    void upgradeFromVersion1();
};
