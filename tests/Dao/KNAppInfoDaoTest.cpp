/*
 * Checks that stored apps survive both a refresh and an upgrade of their table. Each test makes a
 * TestRoot and selects an identity before it uses the shared DAO, and listed() flattens the apps
 * to name:flag, so one comparison covers order, names and shortcuts.
 */
#include "Dao/KNAppInfoDao.h"
#include "Platform/Clock.h"
#include "support/TestRoot.h"

using testing::ElementsAre;

namespace {

KNAppInfoDao &dao()
{
    return KNAppInfoDao::sharedInstance();
}

QStringList listed()
{
    QStringList apps;
    for (const KNAppInfo &app : dao().findAllApps())
        apps << app.name + ':' + app.shortcutFlag;
    return apps;
}

} // namespace

TEST(KNAppInfoDao, ARefreshKeepsTheUsersChoiceOrderAndIcon)
{
    TestRoot root;
    root.selectIdentity("7");
    // "007" and "7" are two apps: remote ids compare as text, and a numeric comparison would merge
    // them.
    dao().saveApps({{.remoteId = "007", .name = "a", .shortcutFlag = "8502"},
                    {.remoteId = "7", .name = "b's", .shortcutFlag = "8501"}});
    dao().updateHeadPhoto(*dao().findAllApps()[0].id, Image::named("app_icon"));
    // Gives the shortcut change a later time than the saves. The changed app, first until now,
    // then lists last.
    Clock::sharedInstance().advance(1);
    dao().setShortcut("007", "0");
    dao().saveApp({.remoteId = "007", .name = "renamed", .shortcutFlag = "8501"});
    EXPECT_THAT(listed(), ElementsAre("b's:8501", "renamed:0"));
    EXPECT_EQ(dao().findAllApps()[1].headPhoto.name(), "");
    EXPECT_EQ(dao().findAllApps()[1].headPhoto.size(), QSizeF(40, 40));

    root.selectIdentity("8");
    // The same remote ids are used under identity 8, yet the rows of 7 must come out unchanged
    // below.
    dao().setShortcut("7", "0");
    dao().deleteApps({{.remoteId = "007"}});
    dao().saveGroups({{.remoteId = "1", .sort = "9"}, {.remoteId = "2", .sort = "10"}});
    EXPECT_EQ(dao().findAllGroups()[0].sort, "10");
    root.selectIdentity("7");
    EXPECT_THAT(listed(), ElementsAre("b's:8501", "renamed:0"));
}

TEST(KNAppInfoDao, UpgradesAVersionOneFileInPlace)
{
    TestRoot root;
    root.selectIdentity("7");
    dao().saveApps({{.remoteId = "2", .name = "first", .shortcutFlag = "8501"},
                    {.remoteId = "1", .name = "second", .shortcutFlag = "0"}});
    root.reopen();
    // Must run before the DAO touches the reopened file, so that the next listed() meets a version
    // 1 table and upgrades it.
    root.execute({"DROP INDEX appinfo_by_remote_id", "ALTER TABLE appinfo DROP COLUMN shortcutTime",
                  "ALTER TABLE appinfo DROP COLUMN recommendFlag",
                  "UPDATE last_update_info SET version_no='1' WHERE obj_name='appinfo'"});
    EXPECT_THAT(listed(), ElementsAre("first:8501", "second:0"));
    EXPECT_THAT(root.rows("SELECT DISTINCT shortcutTime, recommendFlag FROM appinfo"),
                ElementsAre(QString::number(Clock::nowMillis()) + "|0"));
    EXPECT_THAT(root.rows("SELECT name FROM sqlite_master WHERE type='index'"), ElementsAre("appinfo_by_remote_id"));
    EXPECT_EQ(dao().getTableVersion("appinfo")->version, "2");
}
