#include "Bench.h"
#include "Controllers/MessageController/KNChatController.h"
#include "Service/KNXMPPStreamDelegate.h"
#include "support/ChatApp.h"

#include <QCoreApplication>
#include <sqlite3.h>

namespace {

/// Tops the conversation with that person up by `count` messages.
KNMessageGroup fill(const QString &person, int count)
{
    const KNMessageGroup conversation =
        *KNMessageGroupService::sharedInstance().getMessageGroup({.type = XMPP_TYPE_CHAT, .baseInfoId = person});
    Transaction transaction(Store::sharedInstance());
    for (int i = 0; i < count; ++i)
        KNMessageService::sharedInstance().saveMessage(
            {.msgId = Xmpp::generateUUID(),
             .senderName = "张雨桐",
             .createTime = "20260316090000",
             .sender = "1003",
             .content = QString("明天第三节课调到下午。").repeated(1 + i % 3),
             .groupId = *conversation.id,
             .srcType = XMPP_TYPE_CHAT});
    transaction.commit();
    return conversation;
}

KNChatController *openChat(TestApp &app, const KNMessageGroup &conversation)
{
    auto *chat = new KNChatController;
    chat->messageGroup = conversation;
    app.window().topScreen()->navigationController()->pushViewController(chat);
    chat->tableView()->layoutIfNeeded();
    app.window().repaint();
    return chat;
}

double bareMillis(const QString &path, const QByteArray &preparation, const QByteArray &statement, int times)
{
    sqlite3 *db = nullptr;
    sqlite3_open(qPrintable(path), &db);
    sqlite3_exec(db, preparation.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt *prepared = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, statement.constData(), -1, &prepared, nullptr), SQLITE_OK);
    const double millis = millisOf([&] {
        for (int i = 0; i < times; ++i, sqlite3_reset(prepared)) {
            while (sqlite3_step(prepared) == SQLITE_ROW) {
                for (int column = 0; column < sqlite3_column_count(prepared); ++column)
                    sqlite3_column_text(prepared, column);
            }
        }
    });
    sqlite3_finalize(prepared);
    sqlite3_close(db);
    return millis;
}

/// Files one message after another into the conversation with 张雨桐, which holds as many as the argument says.
const Side fileMessageSide("file-message", [](const QStringList &arguments) -> Side::Turn {
    const auto app = std::make_shared<TestApp>();
    app->signIn();
    app->tap("我");
    fill("1003", arguments.value(0).toInt());
    return [app] {
        MessageInbox &inbox = app->delegate().streamDelegate->inbox;
        bool filed = false;
        const KNMessage message{
            .msgId = Xmpp::generateUUID(), .createTime = "20260316103000", .sender = "1003", .srcType = XMPP_TYPE_CHAT};
        return millisOf([&] {
            inbox.receive(message, [&] { filed = true; });
            EXPECT_TRUE(waitFor([&] { return filed; }));
        });
    };
});

const Figure fileMessage("file-message", 1.3, [] {
    // Each store in a process of its own, so that the two are measured by turns.
    SideProcess few("file-message", {"1000"}), many("file-message", {"100000"});
    return interleaved(
        201, [&] { return many.measure(); }, [&] { return few.measure(); });
});

// A burst fills its chat, so each run has one of each side, back to back, and the figure is the median of five runs.
const Figure receiveBurst(
    "receive-burst", 3,
    [] {
        constexpr int count = 2000;
        ChatApp app;
        app.goOnline();
        app.receive({{"first", "1003", "在吗"}});
        app.tap("张雨桐");
        QList<sandbox::ChatMessage> burst;
        for (int i = 1; i <= count; ++i)
            burst.append({Xmpp::generateUUID(), "1003", "第" + QString::number(i) + "条消息"});
        // The client reads nothing until the event loop runs again.
        app.desk.deliver(sandbox::teacherId, burst);
        const double received = millisOf([&] {
            EXPECT_TRUE(waitFor([&] { return app.top<KNChatController>()->numberOfRows(0) > count; }));
            app.window().repaint();
        });
        EXPECT_TRUE(app.shows("第2000条消息"));
        return Measurement{received, bareMillis(app.scratchPath("bare.sqlite3"),
                                                "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE t (x)",
                                                "INSERT INTO t VALUES ('第1条消息')", count)};
    },
    5);

const Figure answerPing("answer-ping", 20, [] {
    ChatApp app;
    app.goOnline();
    // The client answers a ping from the server right after it has receipted a message, against the server answering a
    // command itself. Nothing answers a receipt or the blank after it, so without the socket's no-delay option the
    // answer would wait for the server's late acknowledgement of them.
    return interleaved(
        101,
        [&] {
            app.desk.deliver(sandbox::teacherId, {{Xmpp::generateUUID(), "1003", "在吗"}});
            EXPECT_TRUE(waitFor([&] { return app.desk.waitingFor(sandbox::teacherId).isEmpty(); }));
            const double millis = millisOf([&] { EXPECT_TRUE(app.ping().isBool()); });
            app.sync();
            return millis;
        },
        [&] { return millisOf([&] { app.desk.isOnline(sandbox::teacherId); }); });
});

const Figure openLongChat("open-chat", 5, [] {
    TestApp app;
    app.signIn();
    const KNMessageGroup conversation = fill("1003", 10'000);
    const QByteArray query =
        "SELECT * FROM message WHERE dataOwner='1001' AND groupId=" + QByteArray::number(*conversation.id) +
        " ORDER BY createTime, id";
    return interleaved(
        9,
        [&] {
            const double millis = millisOf([&] { openChat(app, conversation); });
            app.tap("返回");
            return millis;
        },
        [&] { return bareMillis(app.databasePath(), "", query, 1); });
});

const Figure scrollChat("scroll-chat", 1.3, [] {
    TestApp app;
    app.signIn();
    const auto frameMillis = [&](const KNMessageGroup &conversation) {
        TableView *table = openChat(app, conversation)->tableView();
        app.settle();
        const double millis = millisOf([&] {
            for (int frame = 0; frame < 150; ++frame) {
                table->setContentOffset(table->contentOffset() - 40);
                table->layoutIfNeeded();
                table->repaint();
            }
        });
        app.tap("返回");
        return millis / 150;
    };
    const KNMessageGroup few = fill("1002", 100), many = fill("1003", 10'000);
    return interleaved(
        9, [&] { return frameMillis(many); }, [&] { return frameMillis(few); });
});

const Figure chatMemory(
    "chat-memory", 1.1,
    [] {
        TestApp app;
        app.signIn();
        KNChatController *chat = openChat(app, fill("1003", 100'000));
        TableView *table = chat->tableView();
        app.settle();
        // A screen at a time, so that every row is shown once on the way.
        const auto scrollUp = [&](const std::function<bool()> &far) {
            while (!far() && table->contentOffset() > 0) {
                table->setContentOffset(std::max(0, table->contentOffset() - table->height()));
                table->layoutIfNeeded();
                table->repaint();
                // As between the frames of a real scroll: what the rows asked for is answered.
                QCoreApplication::processEvents();
            }
        };
        const int rows = chat->numberOfRows(0);
        scrollUp([&] { return table->visibleRows().value(0).row <= rows - 1000; });
        const double lastThousand = ownMegabytes();
        scrollUp([] { return false; });
        EXPECT_EQ(table->visibleRows().value(0).row, 0);
        return Measurement{ownMegabytes(), lastThousand, "MB"};
    },
    3);

} // namespace
