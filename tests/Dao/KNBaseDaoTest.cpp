/*
 * Exercises the rules the DAOs share through the store: when a table is rebuilt, what becomes of a
 * damaged or unopenable file, and how rows are kept apart by identity. The tests prepare a state
 * through the DAOs, call reopen() to simulate a restart, then change the file by SQL or by raw
 * bytes. The next use of a shared instance opens the file again and triggers the behaviour under
 * test, so nothing may touch the store between the restart and the change.
 */
#include "Dao/KNProfileDao.h"
#include "Dao/KNSettingDao.h"
#include "Platform/Clock.h"
#include "Platform/Files.h"
#include "Platform/MainQueue.h"
#include "Service/KNLastUpdateInfoService.h"
#include "support/TestRoot.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A database file with its log and the log's index, each absent or as it is.
using Bytes = QList<std::optional<QByteArray>>;

Bytes bytesAt(const QString &path)
{
    return {Files::read(path), Files::read(path + "-wal"), Files::read(path + "-shm")};
}

KNProfileDao &profiles()
{
    return KNProfileDao::sharedInstance();
}

// Starts with one saved profile row, which serves as the witness: it is gone if the table was
// rebuilt and present if it was kept. The names and versions are read by plain SQL, so they don't
// depend on the DAO under test.
struct VersionRule : testing::Test {
    TestRoot root;

    VersionRule() { profiles().saveProfileValue("name", "王晓敏"); }
    void restartAfter(const QStringList &statements)
    {
        root.reopen();
        root.execute(statements);
        // Getting the instance is enough to run the version check; without this call the SQL reads
        // would see the file as the statements left it.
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
    // 7 is higher than the current version 1, so a rebuild follows from any difference and not
    // just from an older number.
    restartAfter({"UPDATE last_update_info SET version_no='7'"});
    EXPECT_THAT(names(), IsEmpty());
    EXPECT_THAT(versions(), ElementsAre("1|"));
}

TEST_F(VersionRule, AnUnreadableVersionDropsNothing)
{
    // With the column renamed the version query fails. A failed read must not pass for a different
    // version, or the rows would be lost.
    restartAfter({"ALTER TABLE last_update_info RENAME COLUMN version_no TO damaged"});
    EXPECT_THAT(names(), ElementsAre("王晓敏"));
}

TEST_F(VersionRule, TheTableAndItsVersionChangeTogether)
{
    // Version 0 calls for a rebuild, but the trigger aborts the update that would record the new
    // version. The rebuild has to be rolled back with it, leaving the old row and the old version.
    restartAfter({"UPDATE last_update_info SET version_no='0'",
                  "CREATE TRIGGER full BEFORE UPDATE ON last_update_info BEGIN SELECT RAISE(ABORT, 'full'); END"});
    EXPECT_THAT(names(), ElementsAre("王晓敏"));
    EXPECT_THAT(versions(), ElementsAre("0|"));
}

TEST(Store, ATableMadeInsideARolledBackTransactionIsMadeAgain)
{
    TestRoot root;
    {
        // Ends without a commit, so leaving the block rolls back the table that profiles() made
        // inside it. The DAO may not go on believing that the table exists.
        const Transaction abandoned(Store::sharedInstance());
        profiles();
    }
    EXPECT_TRUE(profiles().saveProfileValue("name", "王晓敏"));
}

TEST(Store, ADamagedFileIsKeptBesideWithItsLogAndANewOneIsBegun)
{
    // The first kind replaces the whole file with 15 * 500 = 7500 bytes of text. The second leaves
    // the 100-byte SQLite header intact and overwrites the 200 bytes after it, so the file still
    // looks like a database when opened.
    const std::pair<const char *, std::function<QByteArray(QByteArray)>> damages[] = {
        {"not-a-database", [](const QByteArray &) { return QByteArray("not a database ").repeated(500); }},
        // The schema, which every statement reads first.
        {"corrupt", [](QByteArray file) { return file.replace(100, 200, QByteArray(200, '\xff')); }},
    };
    for (const auto &[why, damage] : damages) {
        TestRoot root;
        const QString path = root.databasePath(), kept = root.scratchPath("data/norv_ed.") + why + "-20260316-103000";
        QList<Bytes> damaged;
        // Both rounds happen at the same clock time and so want the same kept name; the second has
        // to take the suffix -2 instead of overwriting the first.
        for (const QString &name : {kept + ".sqlite3", kept + "-2.sqlite3"}) {
            profiles().saveProfileValue("name", "王晓敏");
            root.reopen();
            Files::write(path, damage(*Files::read(path)));
            Files::write(path + "-wal", "log");
            Files::write(path + "-shm", "index");
            // Taken before the store opens the file, as the reading of the profile below is what
            // moves it aside.
            damaged << bytesAt(path);
            EXPECT_EQ(profiles().getProfile().name, "");
            EXPECT_EQ(Store::sharedInstance().keptFile, name);
            EXPECT_EQ(Store::sharedInstance().problem, std::nullopt);
        }
        EXPECT_EQ(bytesAt(kept + ".sqlite3"), damaged[0]);
        EXPECT_EQ(bytesAt(kept + "-2.sqlite3"), damaged[1]);
        EXPECT_TRUE(profiles().saveProfileValue("name", "王晓敏"));
        // A further restart shows that the new file is sound: its row is still there and nothing
        // more is kept beside.
        root.reopen();
        EXPECT_EQ(profiles().getProfile().name, "王晓敏");
        EXPECT_EQ(Store::sharedInstance().keptFile, std::nullopt);
    }
}

namespace {

/// A file whose schema, version rows and stamps are sound and whose profile rows, after them, are overwritten.
struct DamagedProfiles : testing::Test {
    TestRoot root;
    const QString kept = root.scratchPath("data/norv_ed.corrupt-20260316-103000.sqlite3");

    /// Made anew at each start.
    static KNLastUpdateInfoService &stamps() { return KNLastUpdateInfoService::sharedInstance(); }

    DamagedProfiles()
    {
        // The stamp comes first so that its table lies before the profile pages, which are
        // overwritten from their root page to the end of the file.
        stamps().setLastUpdateInfo("cursor", "0");
        // 40 values of 500 characters make 20000 bytes, too many for one page of 4096, so the
        // table extends past its root page.
        for (int i = 0; i < 40; ++i)
            profiles().saveProfileValue("item" + QString::number(i), QString(500, 'x'));
        // SQLite counts pages from 1, so root page 5, for example, starts at byte (5 - 1) * 4096 =
        // 16384.
        const qsizetype from =
            (root.rows("SELECT rootpage FROM sqlite_master WHERE name='profile'").at(0).toInt() - 1) * qsizetype(4096);
        // Closing the store brings the rows from the log into the main file, where the overwriting
        // can reach them.
        root.reopen();
        QByteArray file = *Files::read(root.databasePath());
        Files::write(root.databasePath(),
                     file.replace(from, file.size() - from, QByteArray(file.size() - from, '\xff')));
    }
    /// The file and its log.
    static Bytes written(const QString &path) { return bytesAt(path).mid(0, 2); }
    QString cursor() { return stamps().getLastUpdateInfo("cursor").value_or(KNBaseDao::Stamp{"none", {}}).version; }
};

} // namespace

TEST_F(DamagedProfiles, FromTheFirstStatementThatMeetsTheDamageNothingIsWrittenAndReadsGoOn)
{
    EXPECT_EQ(Store::sharedInstance().keptFile, std::nullopt);
    // Succeeds because the damage hasn't been met yet: this statement touches only the stamps. The
    // next one reads the profile rows and meets it.
    EXPECT_TRUE(stamps().setLastUpdateInfo("cursor", "1"));
    EXPECT_EQ(profiles().getProfile().name, "");
    EXPECT_TRUE(root.logged("database disk image is malformed"));
    EXPECT_TRUE(Store::sharedInstance().isDamaged());
    const Bytes asFound = written(root.databasePath());

    // Writes are now refused even for the sound stamp table, so the cursor stays at 1.
    EXPECT_FALSE(stamps().setLastUpdateInfo("cursor", "2"));
    EXPECT_FALSE(profiles().saveProfileValue("name", "王晓敏"));
    EXPECT_EQ(cursor(), "1");
    {
        const Transaction reading(Store::sharedInstance());
        EXPECT_EQ(cursor(), "1");
    }
    bool receipted = false;
    Store::sharedInstance().whenSound([&] { receipted = true; });
    // The callback could still be waiting in the queue, so its absence proves something only once
    // the queue is empty.
    EXPECT_TRUE(waitFor([] { return MainQueue::sharedInstance().pendingCount() == 0; }));
    EXPECT_FALSE(receipted);

    // Closing folds nothing of the log into the file, and the next start keeps both beside.
    root.reopen();
    EXPECT_TRUE(profiles().saveProfileValue("name", "王晓敏"));
    EXPECT_EQ(Store::sharedInstance().keptFile, kept);
    EXPECT_EQ(written(kept), asFound);
    EXPECT_EQ(cursor(), "none");
}

TEST_F(DamagedProfiles, WhatWaitsForASoundFileRunsOnlyOnceTheWholeFileIsChecked)
{
    // The first pass uses the damaged file. The second restarts, which puts that file aside, and
    // repeats the same steps on the new, sound one.
    for (const bool damaged : {true, false}) {
        if (!damaged) {
            root.reopen();
            EXPECT_EQ(Store::sharedInstance().keptFile, kept);
        }
        Store &store = Store::sharedInstance();
        int ran = 0;
        store.whenSound([&] { ++ran; });
        EXPECT_EQ(ran, 0);
        EXPECT_TRUE(waitFor([] { return MainQueue::sharedInstance().pendingCount() == 0; }));
        store.whenSound([&] { ++ran; });
        // On the sound file the first callback has run after the check and the second runs at
        // once, as no wait lies between it and this line: 0, then 1, then 2.
        EXPECT_EQ(ran, damaged ? 0 : 2);
        // Only the check has read the profile rows.
        EXPECT_EQ(store.isDamaged(), damaged);
        EXPECT_EQ(stamps().setLastUpdateInfo("cursor", "1"), !damaged);
    }
}

TEST(Store, AFileThatCannotBeOpenedIsLeftWhereItIs)
{
    TestRoot root;
    // A directory in the place of the database makes opening fail. That is no sign of damage, so
    // it is reported as a problem and not renamed.
    QDir().mkdir(root.databasePath());
    EXPECT_FALSE(profiles().saveProfileValue("name", "王晓敏"));
    EXPECT_NE(Store::sharedInstance().problem, std::nullopt);
    EXPECT_EQ(Store::sharedInstance().keptFile, std::nullopt);
    EXPECT_THAT(QDir(root.scratchPath("data")).entryList({"norv_ed*"}), ElementsAre("norv_ed.sqlite3"));
    EXPECT_TRUE(root.logged("cannot open " + root.databasePath()));
}

TEST(Store, StampsBelongToTheirIdentity)
{
    TestRoot root;
    auto &stamps = KNLastUpdateInfoService::sharedInstance();
    stamps.setLastUpdateInfo("cursor", "1");
    root.selectIdentity("7");
    // Identity 7 has no cursor stamp yet, and a missing stamp counts as stale; the one saved
    // before belongs to owner -1.
    EXPECT_TRUE(stamps.isStale("cursor", 60));
    stamps.setLastUpdateInfo("cursor", "2");
    stamps.setLastUpdateInfo("cursor", "3");
    EXPECT_THAT(root.rows("SELECT obj_name, version_no, dataOwner FROM last_update_info"),
                ElementsAre("dbVersion|1|", "cursor|1|-1", "cursor|3|7"));
    // 60000 ms is exactly the limit of 60 seconds, which is still fresh. A time that can't be read
    // as a number, as below, is stale.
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
    // No headPhotoUrl item is stored yet, so this picture is not kept and reading gives the
    // default one.
    profiles().updateHeadPhoto("early", wide);
    EXPECT_EQ(profiles().getProfile().headPhoto.name(), "profile_head");
    profiles().saveProfileValue("headPhotoUrl", "first");
    // The stored address is "first", and the update replaces it together with the picture, which
    // is cut from 200x100 to 80x80.
    profiles().updateHeadPhoto("second", wide);
    for (const char *name : {"甲", "乙"}) {
        KNProfile profile{.name = name, .mobile = "not saved here"};
        profiles().saveProfile(profile);
    }
    const KNProfile read = profiles().getProfile();
    EXPECT_EQ(read.name + read.mobile + read.headPhotoUrl, "乙second");
    EXPECT_EQ(read.headPhoto.size(), QSizeF(80, 80));
    // Two saves leave 11 rows in all, so the second replaced the items of the first instead of
    // adding to them.
    EXPECT_THAT(root.rows("SELECT count(*) FROM profile"), ElementsAre("11"));
    root.selectIdentity("8");
    EXPECT_EQ(profiles().getProfile().name, "");
}

TEST(KNSettingDao, MakesOneRowAnIdentityOnFirstReading)
{
    TestRoot root;
    root.selectIdentity("7");
    auto &settings = KNSettingDao::sharedInstance();
    // Each save writes just its own field: the dndSwitch of 1 passed here is not stored, and the
    // row of identity 7 shows 0.
    settings.saveStartTime({.dndSwitch = 1, .startTime = "22:30"});
    root.selectIdentity("8");
    // Identity 8 has no row yet, so this changes nothing; the reading that follows makes the row
    // with the default 0.
    settings.saveDndSwitch({.dndSwitch = 1});
    EXPECT_EQ(settings.getDndSetting()->dndSwitch, 0);
    settings.saveAddFriendOption({.addFriendOption = 2});
    EXPECT_EQ(settings.getAddFriendOption()->addFriendOption, 2);
    EXPECT_THAT(root.rows("SELECT dataOwner, dndSwitch, startTime, endTime, addFriendOption FROM setting"),
                ElementsAre("7|0|22:30|06:00|0", "8|0|23:00|06:00|2"));
}
