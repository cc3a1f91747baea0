#include "Platform/Files.h"
#include "support/ChatApp.h"

using testing::ElementsAre;

TEST(Launch, ADamagedDatabaseIsKeptBesideAndTheTeacherIsToldOnce)
{
    TestApp app(
        [](TestApp &starting) { Files::write(starting.databasePath(), QByteArray("not a database ").repeated(500)); });
    EXPECT_TRUE(app.shows("norv_ed.not-a-database-20260316-103000.sqlite3"));
    app.screenshot("launch-damaged-database");
    app.tap("OK");
    app.signIn();
    EXPECT_TRUE(app.shows("通知公告"));
    app.restart();
    EXPECT_TRUE(app.lacks("本地数据已损坏"));
    EXPECT_TRUE(app.shows("通知公告"));
}

TEST(Launch, ADatabaseThatCannotBeOpenedIsToldOfAndNoMessageIsReceipted)
{
    ChatApp app([](TestApp &starting) { QDir().mkdir(starting.databasePath()); });
    EXPECT_TRUE(app.shows("本地数据暂时无法读写"));
    app.screenshot("launch-unusable-database");
    app.tap("OK");
    app.goOnline();
    app.receive({{"unsaved", "1003", "存不下"}});
    EXPECT_THAT(app.desk.waitingFor(sandbox::teacherId), ElementsAre("unsaved"));
}
