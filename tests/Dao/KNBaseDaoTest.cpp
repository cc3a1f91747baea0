#include "Dao/KNProfileDao.h"
#include "Dao/KNSettingDao.h"
#include "Platform/Clock.h"
#include "Platform/Files.h"
#include "Service/KNLastUpdateInfoService.h"
#include "support/TestRoot.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

KNProfileDao &profiles()
{
    return KNProfileDao::sharedInstance();
}

struct VersionRule : testing::Test {
    TestRoot root;

    VersionRule() { profiles().saveProfileValue("name", "王晓敏"); }
    void restartAfter(const QStringList &statements)
    {
        root.reopen();
        root.execute(statements);
        profiles();
    }
    QStringList names() const { return root.rows("SELECT profileValue FROM profile"); }
    QStringList versions() const
    {
        return root.rows("SELECT version_no, dataOwner FROM last_update_info WHERE obj_name='profile'");
    }
};

} // namespace

TEST_F(VersionRule, RebuildsATableOnlyWhenItsVersionDiffers)
{
    restartAfter({});
    EXPECT_THAT(names(), ElementsAre("王晓敏"));
    restartAfter({"UPDATE last_update_info SET version_no='7'"});
    EXPECT_THAT(names(), IsEmpty());
    EXPECT_THAT(versions(), ElementsAre("1|"));
}

TEST_F(VersionRule, AnUnreadableVersionDropsNothing)
{
    restartAfter({"ALTER TABLE last_update_info RENAME COLUMN version_no TO damaged"});
    EXPECT_THAT(names(), ElementsAre("王晓敏"));
}

TEST_F(VersionRule, TheTableAndItsVersionChangeTogether)
{
    restartAfter({"UPDATE last_update_info SET version_no='0'",
                  "CREATE TRIGGER full BEFORE UPDATE ON last_update_info BEGIN SELECT RAISE(ABORT, 'full'); END"});
    EXPECT_THAT(names(), ElementsAre("王晓敏"));
    EXPECT_THAT(versions(), ElementsAre("0|"));
}

TEST(Store, ATableMadeInsideARolledBackTransactionIsMadeAgain)
{
    TestRoot root;
    {
        const Transaction abandoned(Store::sharedInstance());
        profiles();
    }
    EXPECT_TRUE(profiles().saveProfileValue("name", "王晓敏"));
}

TEST(Store, ACorruptOrUnopenableFileIsLeftAloneAndNamedInTheLog)
{
    TestRoot root;
    const QByteArray rubbish = QByteArray("not a database ").repeated(500);
    Files::write(root.databasePath(), rubbish);
    EXPECT_FALSE(profiles().saveProfileValue("name", "x"));
    EXPECT_EQ(KNSettingDao::sharedInstance().getDndSetting(), std::nullopt);
    root.reopen();
    EXPECT_EQ(Files::read(root.databasePath()), rubbish);
    EXPECT_TRUE(root.logged(root.databasePath() + ": file is not a database"));

    QFile::remove(root.databasePath());
    QDir().mkdir(root.databasePath());
    EXPECT_EQ(profiles().getProfile().name, "");
    EXPECT_TRUE(root.logged("cannot open " + root.databasePath()));
}

TEST(Store, StampsBelongToTheirIdentity)
{
    TestRoot root;
    auto &stamps = KNLastUpdateInfoService::sharedInstance();
    stamps.setLastUpdateInfo("cursor", "1");
    root.selectIdentity("7");
    EXPECT_TRUE(stamps.isStale("cursor", 60));
    stamps.setLastUpdateInfo("cursor", "2");
    stamps.setLastUpdateInfo("cursor", "3");
    EXPECT_THAT(root.rows("SELECT obj_name, version_no, dataOwner FROM last_update_info"),
                ElementsAre("dbVersion|1|", "cursor|1|-1", "cursor|3|7"));
    Clock::sharedInstance().advance(60'000);
    EXPECT_FALSE(stamps.isStale("cursor", 60));
    root.execute({"UPDATE last_update_info SET last_update_time='soon'"});
    EXPECT_TRUE(stamps.isStale("cursor", 60));
}

TEST(KNProfileDao, ReplacesTheIdentityItemsAndKeepsTheRest)
{
    TestRoot root;
    root.selectIdentity("7");
    const Image wide(QImage(200, 100, QImage::Format_Mono));
    profiles().updateHeadPhoto("early", wide);
    EXPECT_EQ(profiles().getProfile().headPhoto.name(), "profile_head");
    profiles().saveProfileValue("headPhotoUrl", "first");
    profiles().updateHeadPhoto("second", wide);
    for (const char *name : {"甲", "乙"}) {
        KNProfile profile{.name = name, .mobile = "not saved here"};
        profiles().saveProfile(profile);
    }
    const KNProfile read = profiles().getProfile();
    EXPECT_EQ(read.name + read.mobile + read.headPhotoUrl, "乙second");
    EXPECT_EQ(read.headPhoto.size(), QSizeF(80, 80));
    EXPECT_THAT(root.rows("SELECT count(*) FROM profile"), ElementsAre("11"));
    root.selectIdentity("8");
    EXPECT_EQ(profiles().getProfile().name, "");
}

TEST(KNSettingDao, MakesOneRowAnIdentityOnFirstReading)
{
    TestRoot root;
    root.selectIdentity("7");
    auto &settings = KNSettingDao::sharedInstance();
    settings.saveStartTime({.dndSwitch = 1, .startTime = "22:30"});
    root.selectIdentity("8");
    settings.saveDndSwitch({.dndSwitch = 1});
    EXPECT_EQ(settings.getDndSetting()->dndSwitch, 0);
    settings.saveAddFriendOption({.addFriendOption = 2});
    EXPECT_EQ(settings.getAddFriendOption()->addFriendOption, 2);
    EXPECT_THAT(root.rows("SELECT dataOwner, dndSwitch, startTime, endTime, addFriendOption FROM setting"),
                ElementsAre("7|0|22:30|06:00|0", "8|0|23:00|06:00|2"));
}
