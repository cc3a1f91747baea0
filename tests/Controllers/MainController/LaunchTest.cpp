/*
 * Starts the app on a local database that is garbage, cannot be opened or is overwritten in its
 * middle, and checks what the teacher is told and which messages get a receipt. The damage is done
 * in a callback that runs before the app opens its store. An id still listed by waitingFor has had
 * no receipt, so the server can deliver that message again once the store works.
 */
#include "Platform/Files.h"
#include "support/ChatApp.h"

#include <QRandomGenerator>

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Launch, ADamagedDatabaseIsKeptBesideAndTheTeacherIsToldOnce)
{
    // Fifteen bytes repeated 500 times make a 7500-byte file that lacks SQLite's header, so it is
    // rejected as soon as it is read.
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
    // SQLite cannot open a directory as a database, so here there is no damaged file to set aside.
    ChatApp app([](TestApp &starting) { QDir().mkdir(starting.databasePath()); });
    EXPECT_TRUE(app.shows("本地数据暂时无法读写"));
    app.screenshot("launch-unusable-database");
    app.tap("OK");
    app.goOnline();
    app.receive({{"unsaved", "1003", "存不下"}});
    EXPECT_THAT(app.desk.waitingFor(sandbox::teacherId), ElementsAre("unsaved"));
}

TEST(Launch, AStoreDamagedInItsMiddleReceiptsNothingAndTheMessageComesBackOnce)
{
    ChatApp app;
    app.goOnline();
    QList<sandbox::ChatMessage> earlier;
    for (int i = 0; i < 60; ++i)
        earlier.append({"earlier-" + QString::number(i), "1003", QString(300, QChar(u'字'))});
    app.receive(earlier);

    // Between two fifths and three fifths of the file lie the contacts, which filing reads, and older messages.
    constexpr qsizetype pageSize = 4096;
    qsizetype from = 0, to = 0;
    QByteArray noise;
    app.restart([&] {
        QByteArray file = *Files::read(app.databasePath());
        const qsizetype pages = file.size() / pageSize;
        // Dividing before multiplying by the page size keeps both ends on page boundaries: 53
        // pages give pages 21 to 31, bytes 86016 to 126976. The start of the file stays intact, so
        // the damage shows only when a page in the middle is read.
        from = pages * 2 / 5 * pageSize;
        to = pages * 3 / 5 * pageSize;
        QRandomGenerator random(21);
        noise.resize(to - from);
        // fillRange counts 32-bit words, not bytes. Whole pages divide by four, so no byte is left
        // unfilled.
        random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        Files::write(app.databasePath(), file.replace(from, to - from, noise));
    });
    ASSERT_GT(to - from, pageSize);
    EXPECT_TRUE(app.shows("本地数据已损坏,请重新启动,原文件将另存,数据将重新从服务器获取."));
    app.screenshot("launch-damage-found-later");
    app.tap("OK");
    app.tap("通讯录");
    app.tap("消息");
    app.awaitChat();
    app.receive({{"later", "1003", "损坏之后"}});
    EXPECT_THAT(app.desk.waitingFor(sandbox::teacherId), ElementsAre("later"));
    EXPECT_TRUE(app.lacks("本地数据已损坏"));

    app.restart();
    EXPECT_TRUE(app.shows("norv_ed.corrupt-20260316-103000.sqlite3"));
    app.tap("OK");
    app.awaitChat();
    EXPECT_THAT(app.rows("SELECT content FROM message WHERE msgId='later'"), ElementsAre("损坏之后"));
    EXPECT_THAT(app.desk.waitingFor(sandbox::teacherId), IsEmpty());
    const auto kept = Files::read(app.scratchPath("data/norv_ed.corrupt-20260316-103000.sqlite3"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->mid(from, to - from), noise);
}
