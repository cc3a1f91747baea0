#include "Platform/Files.h"
#include "support/ChatApp.h"
#include "support/FaultyStorage.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

/// How many faults of each kind one run tries, spread over the whole burst.
constexpr int faultsOfAKind = 20;

/// A burst of received messages and what the store must hold once the server has delivered it all. Each burst comes
/// to the store as it was before the first, so that each makes the same writes: it makes conversations and asks the
/// school for senders that the store does not know.
struct Burst {
    static constexpr int size = 100;

    ChatApp &app;
    QSet<QString> delivered;

    /// Keeps the store as it is now, for each burst to begin from.
    void keepTheStore() const
    {
        app.restart([this] { QFile::copy(app.databasePath(), app.scratchPath("before-the-burst")); });
        app.awaitChat();
    }

    void beginAgain() const
    {
        app.restart([this] {
            for (const char *end : {"", "-wal", "-shm"})
                QFile::remove(app.databasePath() + end);
            QFile::copy(app.scratchPath("before-the-burst"), app.databasePath());
        });
        app.awaitChat();
    }

    /// Chats, rooms and notices in turn, each sent a second after the one before. They come one or a few at a time,
    /// as they would in a busy hour, so that some are stored alone and others together.
    void deliver()
    {
        static const int pieces[] = {1, 3, 1, 5};
        static const QStringList chatters = {"1003", "1005", "1008", "2002", "2005"};
        static const QList<QPair<QString, QString>> rooms = {{"301", "1003"}, {"301", "1008"}, {"302", "2008"}};
        static const QStringList categories = {"作业提醒", "校车通知"};
        QList<sandbox::ChatMessage> burst;
        for (int i = 0, piece = 0; i < size; ++i) {
            sandbox::ChatMessage message{.id = "burst-" + QString::number(i),
                                         .body = "第" + QString::number(i) + "条",
                                         .sentAt = TestRoot::startTime().addDays(-1).addSecs(i)};
            if (i % 5 < 2) {
                message.sender = chatters[i % chatters.size()];
            } else if (i % 5 < 4) {
                std::tie(message.room, message.sender) = rooms[i % rooms.size()];
            } else {
                message.sender = "1004";
                message.category = categories[i % categories.size()];
            }
            burst << message;
            delivered << message.id;
            if (burst.size() == pieces[piece % std::size(pieces)] || i == size - 1) {
                app.desk.deliver(sandbox::teacherId, std::exchange(burst, {}));
                app.sync();
                ++piece;
            }
        }
    }

    QSet<QString> stored() const
    {
        const QStringList ids = app.rows("SELECT msgId FROM message WHERE msgId LIKE 'burst-%'");
        return {ids.begin(), ids.end()};
    }
    QSet<QString> receipted() const
    {
        const QStringList waiting = app.desk.waitingFor(sandbox::teacherId);
        return delivered - QSet<QString>(waiting.begin(), waiting.end());
    }

    void expectNothingReceiptedThatIsNotStored() const
    {
        EXPECT_THAT(receipted() - stored(), IsEmpty()) << "receipted, but not stored";
    }

    /// Every message once, and every conversation that holds one as it would be had nothing failed.
    void expectEverythingStoredOnce() const
    {
        EXPECT_THAT(app.desk.waitingFor(sandbox::teacherId), IsEmpty()) << "not receipted";
        EXPECT_EQ(stored(), delivered);
        EXPECT_THAT(app.rows("SELECT msgId FROM message GROUP BY msgId HAVING count(*) > 1"), IsEmpty())
            << "stored twice";
        EXPECT_THAT(app.rows("SELECT msgId FROM message WHERE groupId NOT IN (SELECT id FROM message_group)"),
                    IsEmpty())
            << "filed under no conversation";
        const QString burstConversations =
            " FROM message_group g WHERE id IN (SELECT groupId FROM message WHERE msgId LIKE 'burst-%')";
        EXPECT_THAT(app.rows("SELECT type, baseInfoId, lastMsgId, (SELECT msgId FROM message WHERE groupId=g.id "
                             "ORDER BY createTime DESC LIMIT 1) AS newest" +
                             burstConversations + " AND lastMsgId IS NOT newest"),
                    IsEmpty())
            << "the last message is not the newest";
        EXPECT_THAT(app.rows("SELECT type, baseInfoId, unReadMsgCount, (SELECT count(*) FROM message WHERE "
                             "groupId=g.id) AS received" +
                             burstConversations + " AND unReadMsgCount IS NOT received"),
                    IsEmpty())
            << "the unread count is not the number of messages";
    }
};

/// Points spread over 1 to `events`: one at random in each of `count` equal stretches.
QList<int> spreadOver(int events, int count, QRandomGenerator &random)
{
    QList<int> points;
    for (int stretch = 0; stretch < count; ++stretch) {
        const int from = 1 + events * stretch / count, to = std::max(from, events * (stretch + 1) / count);
        points << from + int(random.bounded(to - from + 1));
    }
    return points;
}

quint32 seedOfThisRun()
{
    bool given = false;
    const quint32 seed = qEnvironmentVariable("NORVED_STORAGE_FAULT").toUInt(&given);
    return given ? seed : QRandomGenerator::global()->generate();
}

} // namespace

// A burst makes about 700 writes and syncs, and every N of both kinds takes over twenty minutes, so each run takes a
// spread of them that its seed picks, and the seed that NORVED_STORAGE_FAULT names takes that spread again. As pictures
// come in before or after a message, a burst writes a little more or less from run to run, and the places that a seed
// picks move with it.
TEST(StorageFault, NoSingleFailedWriteOrSyncOfABurstLosesOrDoublesAMessage)
{
    const quint32 seed = seedOfThisRun();
    std::printf("NORVED_STORAGE_FAULT=%u\n", seed);
    QRandomGenerator random(seed);

    FaultyStorage storage("/norv_ed.sqlite3");
    ChatApp app;
    app.goOnline();
    Burst burst{app};
    burst.keepTheStore();
    storage.count();
    burst.deliver();
    storage.stop();
    const int events = storage.events();
    ASSERT_GT(events, Burst::size) << "the burst wrote too little to be a test";
    burst.expectEverythingStoredOnce();

    QElapsedTimer took;
    took.start();
    int fired = 0;
    for (const auto failure : {FaultyStorage::Failure::IoError, FaultyStorage::Failure::DiskFull}) {
        for (const int n : spreadOver(events, faultsOfAKind, random)) {
            const std::string trial = (failure == FaultyStorage::Failure::IoError ? "I/O error at " : "full disk at ") +
                                      std::to_string(n) + " of " + std::to_string(events);
            SCOPED_TRACE(trial);
            burst.beginAgain();
            storage.failAt(n, failure);
            burst.deliver();
            storage.stop();
            if (const auto event = storage.fired()) {
                ++fired;
                std::printf("%s: the %s of %s\n", trial.c_str(),
                            event->event == FaultyStorage::Event::Write ? "write" : "sync",
                            qPrintable(event->file.section('/', -1)));
            }
            burst.expectNothingReceiptedThatIsNotStored();
            app.restart();
            app.awaitChat();
            burst.expectEverythingStoredOnce();
            if (testing::Test::HasFailure())
                return;
        }
    }
    // A burst writes a little more or less from run to run, so the last few may fall beyond its end.
    EXPECT_GE(fired, faultsOfAKind * 2 * 3 / 4);
    std::printf("%d faults in %lld ms\n", fired, took.elapsed());
}

// Filing reads none of the damaged pages and its commit succeeds, so only the wait for the check of the whole file
// keeps the receipt back.
TEST(StorageFault, AMessageStoredWhileTheWholeFileIsCheckedIsNotReceiptedAndTheDamageFoundKeepsItSo)
{
    FaultyStorage storage("/norv_ed.sqlite3");
    ChatApp app;
    app.goOnline();
    app.tap("通讯录");
    app.tap("师生圈");
    const QStringList posts = app.rows("SELECT pageno FROM dbstat WHERE name='ssqmessage'");
    ASSERT_THAT(posts, Not(IsEmpty())) << "the circle stored no posts";
    const qsizetype pageSize = app.rows("PRAGMA page_size").value(0).toInt();

    FaultyStorage::ReadOnlyHold check = storage.holdReadOnlyReads();
    app.restart([&] {
        QByteArray file = *Files::read(app.databasePath());
        for (const QString &page : posts)
            file.replace((page.toInt() - 1) * pageSize, pageSize, QByteArray(pageSize, '\xff'));
        Files::write(app.databasePath(), file);
    });
    app.awaitChat();
    ASSERT_EQ(FaultyStorage::waitingReads(), 1) << "the check is not held";
    app.receive({{"held", "1003", "检查之前"}});
    EXPECT_THAT(app.rows("SELECT content FROM message WHERE msgId='held'"), ElementsAre("检查之前"));
    EXPECT_THAT(app.desk.waitingFor(sandbox::teacherId), ElementsAre("held")) << "receipted before the check";
    EXPECT_TRUE(app.lacks("本地数据已损坏")) << "a statement, not the check, found the damage";

    check.release();
    EXPECT_TRUE(app.shows("本地数据已损坏"));
    app.tap("OK");
    app.sync();
    EXPECT_THAT(app.desk.waitingFor(sandbox::teacherId), ElementsAre("held")) << "receipted from a damaged file";

    app.restart();
    EXPECT_TRUE(app.shows("norv_ed.corrupt-20260316-103000.sqlite3"));
    app.tap("OK");
    app.awaitChat();
    EXPECT_THAT(app.rows("SELECT content FROM message WHERE msgId='held'"), ElementsAre("检查之前"));
    EXPECT_THAT(app.desk.waitingFor(sandbox::teacherId), IsEmpty());
}
