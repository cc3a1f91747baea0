/*
 * Runs the real client as a process of its own and breaks things around it: kills, server
 * restarts, cut connections and a disk that takes no writes. The fixture remembers the ids it
 * delivers and compares three views of them: what the server still holds, what the client's
 * database holds, and what the console logs. The rule under test is that a receipt goes out only
 * for a message that is stored, so whatever was not stored comes again after the next launch.
 */
#include "support/RealClient.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <sys/resource.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The teacher writes to one colleague, who is never online, while another writes to her.
const QString addressee = "1003", writer = "1005";

struct NoMessageLost : testing::Test {
    RealClient client;
    QSet<QString> delivered;

    // Ids count on from the size of `delivered`, so they stay unique across calls: after
    // deliver(3) made in-0 to in-2, the next is in-3.
    void deliver(int count)
    {
        QList<sandbox::ChatMessage> messages;
        for (int i = 0; i < count; ++i) {
            messages.append({.id = "in-" + QString::number(delivered.size()), .sender = writer, .body = "来信"});
            delivered << messages.last().id;
        }
        client.chat.deliver(sandbox::teacherId, messages);
    }
    static QSet<QString> setOf(const QStringList &ids) { return {ids.begin(), ids.end()}; }
    // What the server no longer holds for the teacher counts as receipted: of four delivered with
    // in-3 still waiting, three.
    QSet<QString> receipted() { return delivered - setOf(client.chat.waitingFor(sandbox::teacherId)); }
    // The rows with incoming=1 are the ones the teacher wrote.
    int written() const { return client.rows("SELECT count(*) FROM message WHERE incoming=1").value(0).toInt(); }

    void expectASoundStore()
    {
        // Read before the database: a receipt that comes in between is then not yet owed, and
        // cannot look like a loss.
        const QSet<QString> owed = receipted();
        const QStringList stored = client.rows("SELECT msgId FROM message WHERE sender='" + writer + "'");
        EXPECT_THAT(owed - setOf(stored), IsEmpty()) << "receipted, but not stored";
        EXPECT_EQ(stored.size(), setOf(stored).size()) << "stored twice";
        EXPECT_THAT(client.rows("SELECT total(unReadMsgCount) = " + QString::number(stored.size()) +
                                " FROM message_group WHERE baseInfoId='" + writer + "'"),
                    ElementsAre("1"));
        const QStringList sent = client.rows("SELECT msgId FROM message WHERE incoming=1 AND successSend='1'");
        EXPECT_THAT(setOf(sent) - setOf(client.chat.waitingFor(addressee)), IsEmpty())
            << "reads as sent, but the server never had it";
        EXPECT_THAT(client.rows("PRAGMA integrity_check"), ElementsAre("ok"));
    }

    void expectEverythingArrives()
    {
        EXPECT_TRUE(client.await([&] { return receipted() == delivered; }));
        expectASoundStore();
    }

    void say()
    {
        if (client.canReach("OK"))
            client.tap("OK");
        client.type("去信");
        client.tap("发送");
    }

    /// Breaks the connection with messages in flight, and waits for the next.
    void interrupt(const std::function<void()> &mishap)
    {
        const auto logins = [&] { return client.console().count("xmppStreamDidAuthenticate"); };
        // Counted before the mishap, so that even a very quick new login is noticed.
        const qsizetype before = logins();
        client.chat.withholdAcknowledgements(true);
        say();
        mishap();
        client.chat.withholdAcknowledgements(false);
        EXPECT_TRUE(client.await([&] { return logins() > before; }));
    }
};

} // namespace

TEST_F(NoMessageLost, ThroughKillsServerRestartsAndCutConnections)
{
    // Each life adds fifty messages each way, which makes the thousand checked at the end.
    // Incoming ones come as ten before the writing and forty just before the kill.
    constexpr int lives = 20, perLife = 50;
    // A fixed seed draws the same delays on every run.
    QRandomGenerator random(2016);
    client.chat.deliver(sandbox::teacherId, {{.id = "hello", .sender = addressee, .body = "在吗"}});
    client.startFirstRun();
    for (int life = 1; life <= lives && !HasFailure(); ++life) {
        client.tap(client.school.nameOf(addressee));
        client.tap("消息内容");
        deliver(10);
        // Lives 2, 7, 12 and 17 restart the chat server; lives 4, 9, 14 and 19 cut the connection.
        if (life % 5 == 2)
            interrupt([&] { client.chat.startChat(); });
        if (life % 5 == 4)
            interrupt([&] { client.cutChatConnection(); });
        // Makes up the number from what is stored: with 51 rows after the interruption in life 2,
        // 49 more bring it to 100.
        for (int left = life * perLife - written(); left > 0; --left)
            say();
        EXPECT_TRUE(client.await([&] { return written() == life * perLife; }));
        // The kill falls somewhere in this burst.
        deliver(perLife - 10);
        // Spins for less than eight milliseconds, because a sleep could overrun so short a time.
        for (const QDeadlineTimer moment(std::chrono::microseconds(random.bounded(8000)), Qt::PreciseTimer);
             !moment.hasExpired();) {
        }
        client.kill();
        // Once the server sees her offline no more receipts can come, and the store is judged as
        // the kill left it.
        EXPECT_TRUE(client.await([&] { return !client.chat.isOnline(sandbox::teacherId); }));
        expectASoundStore();
        client.launch();
        client.awaitChat();
        expectEverythingArrives();
    }
    EXPECT_EQ(delivered.size(), 1000);
    EXPECT_EQ(written(), 1000);
    EXPECT_GT(client.rows("SELECT count(*) FROM message WHERE incoming=1 AND successSend='1'").value(0).toInt(), 500);
}

TEST_F(NoMessageLost, OnAFullDisk)
{
    client.startFirstRun();
    deliver(3);
    expectEverythingArrives();
    // A soft limit of zero makes the client's file writes fail. It holds for that process alone,
    // so the relaunched client can write again.
    const rlimit nothing{0, RLIM_INFINITY};
    ASSERT_EQ(prlimit(pid_t(client.processId()), RLIMIT_FSIZE, &nothing, nullptr), 0);
    deliver(1);
    EXPECT_TRUE(client.await([&] { return client.console().contains("norv_ed.sqlite3: disk I/O error"); }));
    client.tap("我");
    client.quit();
    EXPECT_EQ(receipted().size(), 3);

    client.launch();
    expectEverythingArrives();
}

TEST_F(NoMessageLost, InAReadOnlyDataDirectory)
{
    client.startFirstRun();
    deliver(3);
    expectEverythingArrives();
    client.quit();
    QProcess::execute("chmod", {"-R", "u-w", Root::dataDirectory()});
    deliver(1);
    client.launch();
    // Looks only at what the console says after in-3 first appears, so the complaint must follow
    // that message's arrival.
    EXPECT_TRUE(client.await([&] { return client.console().section("in-3", 1).contains("norv_ed.sqlite3"); }));
    EXPECT_TRUE(client.console().contains("is read-only"));
    client.quit();
    EXPECT_EQ(receipted().size(), 3);

    QProcess::execute("chmod", {"-R", "u+w", Root::dataDirectory()});
    client.launch();
    expectEverythingArrives();
}
