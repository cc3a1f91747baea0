/*
 * Drives the app's chat against a simulated school server and message desk, comparing the screen,
 * the rows in the local database and what the desk was sent or still holds. A typical test goes
 * online, feeds in messages, taps and types, and calls sync before it checks anything that depends
 * on the server's answer. A message still listed by waitingFor has no receipt and is delivered
 * again on a later connection. The app's clock is moved by pass, in seconds, and by advance, in
 * milliseconds, while waitFor waits for real network events. Peer adds a separate client process
 * where a test needs a real partner.
 */
#include "Controllers/MessageController/ChatInputBar.h"
#include "Controllers/MessageController/KNMessageBubbleTableViewCell.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "Service/DoNotDisturbCheck.h"
#include "Service/KNSettingService.h"
#include "Service/KNXMPPStreamDelegate.h"
#include "support/ChatApp.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

/// Teacher 1003, played by slixmpp.
class Peer {
public:
    // Returns once the desk sees 1003 online, so a test can send straight away. The long limit
    // leaves room for Python to start, and on failure the script's error output is added to the
    // report.
    explicit Peer(ChatApp &app)
    {
        process_.start("/usr/bin/python3", {TESTS_SOURCE_DIR "/Controllers/MessageController/peer.py",
                                            "1003@im.norved.test", QString::number(app.desk.chatServer.port())});
        EXPECT_TRUE(waitFor([&] { return app.desk.isOnline("1003"); }, 60'000))
            << process_.readAllStandardError().toStdString();
    }
    ~Peer()
    {
        // The script is not asked to end, so it is killed. Waiting afterwards lets the process
        // finish before QProcess is destroyed.
        process_.kill();
        process_.waitForFinished();
    }

    void send(const QString &to, const QString &type, const QString &body)
    {
        // The script gets one JSON object per line. Compact output has no line breaks of its own
        // and JSON escapes those inside the body, so the newline added here can only mean the end
        // of the order.
        const QJsonObject order{{"to", to}, {"type", type}, {"body", body}};
        process_.write(QJsonDocument(order).toJson(QJsonDocument::Compact) + '\n');
    }
    // Takes the oldest unread line the script has printed, so calls return its reports in order.
    // If none comes in time, the failure is recorded and an empty object is returned, which lets
    // the test go on instead of hanging.
    QJsonObject next()
    {
        EXPECT_TRUE(waitFor([this] { return process_.canReadLine(); }));
        return QJsonDocument::fromJson(process_.readLine()).object();
    }

private:
    QProcess process_;
};

void openChatWithZhang(ChatApp &app)
{
    app.goOnline();
    // The message has to come first: it puts the conversation in the list, and its row is what the
    // tap opens.
    app.receive({{"first", "1003", "在吗"}});
    app.tap("张雨桐");
}

// Rows with incoming=1 are the ones the teacher wrote, so the message received in
// openChatWithZhang is not listed. In the tests below "1" stands for a message the server
// acknowledged and "2" for one that failed.
QStringList sendStates(const ChatApp &app)
{
    return app.rows("SELECT successSend FROM message WHERE incoming=1 ORDER BY id");
}

// A failed ASSERT leaves only this helper, not the test that called it. The helper has to return
// void for the macro to compile.
void awaitLoss(ChatApp &app)
{
    ASSERT_TRUE(waitFor([&] { return !app.client().isAuthenticated(); }));
}

} // namespace

TEST(Chat, TalksWithAnIndependentClientAloneAndInARoom)
{
    ChatApp app;
    app.goOnline();
    Peer peer(app);
    peer.send("1001@im.norved.test", "chat", "<b>你好</b> & 😀");
    EXPECT_TRUE(app.shows("<b>你好</b> & 😀"));
    app.tap("张雨桐");
    // The control character U+0001 is not allowed in XML 1.0 and would break the stream, so it has
    // to be dropped before sending. The angle brackets and the line break are legal once escaped
    // and must arrive unchanged.
    app.say("a\x01<b>\n下一行");
    const QJsonObject got = peer.next();
    EXPECT_EQ(got["body"].toString(), "a<b>\n下一行");
    // The app's clock still stands at the start time, 10:30:00.000 on 16 March 2026, which gives
    // these seventeen digits.
    EXPECT_EQ(got["time"].toString() + ' ' + got["kind"].toString(), "20260316103000000 1");
    app.sync();
    EXPECT_THAT(sendStates(app), ElementsAre("1"));
    EXPECT_TRUE(app.lacks("未发送"));
    app.tap("返回");

    peer.send("301@conference.im.norved.test", "groupchat", "开会了");
    app.tap("三年级教研组");
    EXPECT_TRUE(app.shows("张雨桐"));
    app.say("马上到");
    // In a room the sender is the room's address followed by the writer's nickname, here the
    // teacher's id, and not the teacher's own address.
    EXPECT_EQ(peer.next()["sender"].toString(), "301@conference.im.norved.test/1001");
    app.sync();
    EXPECT_THAT(app.desk.waitingFor("1001"), IsEmpty());
    // The sign-in password must not turn up in the log, even though the whole login exchange has
    // taken place.
    EXPECT_FALSE(app.logged("123456"));
}

TEST(Chat, WritesFourTimesThenFailsAndCanBeResent)
{
    ChatApp app;
    openChatWithZhang(app);
    app.desk.withholdAcknowledgements(true);
    app.say("收得到吗");
    // At 29 seconds the message still counts as unsent. The next 31 seconds bring the total to 60,
    // by which time it has been written four times and given up.
    app.pass(29);
    EXPECT_TRUE(app.shows("(未发送)"));
    app.pass(31);
    EXPECT_THAT(app.sent("收得到吗"), SizeIs(4));
    EXPECT_TRUE(app.shows("(发送失败)"));

    // A message from the other side offers no resend. Escape closes its menu before the next long
    // press.
    app.longPress("在吗");
    EXPECT_TRUE(app.lacks("重发"));
    app.press(Qt::Key_Escape);
    // Acknowledgements must flow again before the resend, or the message would run through the
    // same failure once more.
    app.desk.withholdAcknowledgements(false);
    app.longPress("收得到吗");
    app.tap("重发");
    app.sync();
    EXPECT_THAT(sendStates(app), ElementsAre("1"));
    EXPECT_TRUE(app.lacks("发送失败"));
}

TEST(Chat, ReceiptsOnlyWhatIsStoredAndStoresItOnce)
{
    ChatApp app;
    app.goOnline();
    // The repeated id must be stored once, and the last message names room 999, which the teacher
    // does not have. Neither the repeat nor the message for that room is left waiting at the desk
    // afterwards, so both are receipted although they add no row.
    app.receive({{"a", "1003", "一"}, {"a", "1003", "一"}, {"no-room", "1003", "二", "999"}});
    // The trigger refuses one id only, which shows that a failed write withholds the receipt of
    // that message and not of the others that arrive with it.
    app.execute({"CREATE TRIGGER full BEFORE INSERT ON message WHEN NEW.msgId='b' BEGIN SELECT RAISE(FAIL, 'x'); END"});
    app.receive({{"b", "1005", "三"}, {"c", "1003", "四"}, {"d", "7777", "五"}});
    // The sender has a known user name on a foreign domain. If the app looked at the name alone,
    // the count for 1003 would be 3 instead of 2. It must not answer that address either.
    app.desk.write("1001", "<message type='chat' id='e' from='1003@elsewhere.test'><body>六</body></message>");
    app.sync();
    const QString chats = "SELECT name, lastMsgId, unReadMsgCount FROM message_group WHERE type<>'headline' ORDER BY 2";
    EXPECT_THAT(app.rows(chats), ElementsAre("张雨桐|c|2", "7777|d|1"));
    EXPECT_THAT(app.desk.waitingFor("1001"), ElementsAre("b"));
    EXPECT_THAT(app.sent("elsewhere"), IsEmpty());

    app.execute({"DROP TRIGGER full"});
    // A message without a receipt is delivered again on a new connection. The trigger has to be
    // gone before that, or "b" would be refused a second time.
    app.desk.startChat(true);
    awaitLoss(app);
    app.pass(1);
    app.awaitChat();
    EXPECT_THAT(app.rows(chats), ElementsAre("刘思琪|b|1", "张雨桐|c|2", "7777|d|1"));
}

// A message that waited for its sender to be looked up, or that is delivered again after a failed write, comes after
// newer ones.
TEST(Chat, AMessageSentBeforeTheLastOneDoesNotTakeItsPlace)
{
    ChatApp app;
    app.goOnline();
    const QDateTime now = TestRoot::startTime();
    app.receive({{.id = "new", .sender = "1003", .body = "后发的", .sentAt = now.addSecs(-60)}});
    app.receive({{.id = "old", .sender = "1003", .body = "先发的", .sentAt = now.addSecs(-120)},
                 {.id = "same", .sender = "1005", .body = "同时", .sentAt = now.addSecs(-60)}});
    // This message has the same second as the last one in its conversation. On a tie the later
    // arrival wins, so 1005 ends with "same-second", while for 1003 the message sent 60 seconds
    // earlier raises the count but does not replace "new".
    app.receive({{.id = "same-second", .sender = "1005", .body = "同一秒", .sentAt = now.addSecs(-60)}});
    const QString last = "SELECT baseInfoId, lastMsgId, unReadMsgCount FROM message_group WHERE type='chat' ORDER BY 1";
    EXPECT_THAT(app.rows(last), ElementsAre("1003|new|2", "1005|same-second|2"));
    EXPECT_TRUE(app.shows("后发的"));
    EXPECT_TRUE(app.lacks("先发的"));
}

// On screen the conversations keep the stored order: an older message raises its conversation's badge and leaves its
// row where the conversation's last message puts it.
TEST(Chat, AMessageSentBeforeTheLastOneLeavesItsConversationInPlace)
{
    ChatApp app;
    app.goOnline();
    const QDateTime now = TestRoot::startTime();
    app.receive({{.id = "a", .sender = "1003", .body = "一分钟前", .sentAt = now.addSecs(-60)}});
    app.receive({{.id = "b", .sender = "1005", .body = "一分半前", .sentAt = now.addSecs(-90)}});
    // Were this message's time taken over, 1003 would drop to 120 seconds ago and fall below 1005
    // at 90. It stays at 60 and keeps the first place.
    app.receive({{.id = "a-old", .sender = "1003", .body = "两分钟前", .sentAt = now.addSecs(-120)}});
    EXPECT_THAT(app.rows("SELECT baseInfoId FROM message_group WHERE type='chat' ORDER BY updateTime DESC"),
                ElementsAre("1003", "1005"));
    const QStringList shown = app.texts();
    EXPECT_LT(shown.indexOf("张雨桐"), shown.indexOf("刘思琪"));
    EXPECT_TRUE(shown.contains("一分钟前"));
    EXPECT_FALSE(shown.contains("两分钟前"));
    // The badges: two for the first conversation, one for the other.
    EXPECT_TRUE(shown.contains("2"));
    EXPECT_TRUE(shown.contains("1"));
}

TEST(Chat, AMessageThatCannotBeStoredIsNeitherShownNorSent)
{
    // Sending touches two tables, the message and its conversation, and the loop makes one of the
    // two writes fail per round. Either way no row may be left over and the conversation must
    // still end with "first".
    for (const char *broken : {"INSERT ON message", "UPDATE ON message_group"}) {
        ChatApp app;
        openChatWithZhang(app);
        app.execute({QString("CREATE TRIGGER full BEFORE ") + broken + " BEGIN SELECT RAISE(FAIL, 'full'); END"});
        app.say("存不下");
        EXPECT_TRUE(app.shows("消息未能保存"));
        app.tap("OK");
        const TextView *input = app.visible<ChatInputBar>().at(0)->textView;
        // The text stays in the focused input after the failure, so that tapping send again
        // further down works without typing it a second time.
        EXPECT_EQ(input->text(), "存不下");
        EXPECT_TRUE(input->hasFocus());
        EXPECT_THAT(app.visible<TextMessageBubbleTableViewCell>(), SizeIs(1));
        app.sync();
        EXPECT_THAT(app.sent("存不下"), IsEmpty());
        EXPECT_THAT(app.rows("SELECT lastMsgId FROM message_group WHERE baseInfoId='1003'"), ElementsAre("first"));
        EXPECT_THAT(sendStates(app), IsEmpty());

        app.execute({"DROP TRIGGER full"});
        app.tap("发送");
        app.sync();
        EXPECT_THAT(app.sent("存不下"), SizeIs(1));
        EXPECT_THAT(sendStates(app), ElementsAre("1"));
    }
}

TEST(Chat, NoticesASilentServerAndFailsWhileOffline)
{
    ChatApp app;
    openChatWithZhang(app);
    // A frozen server sends nothing but does not close the connection, so the app has to notice
    // the silence by itself. Eighty seconds are enough for that.
    app.desk.chatServer.setFrozen(true);
    app.advance(80'000);
    EXPECT_FALSE(app.client().isAuthenticated());
    app.say("有人吗");
    EXPECT_TRUE(app.shows("您的网络不给力哦"));
    // Without a connection the message is marked as failed at once, instead of going through the
    // repeated writes of an online one.
    EXPECT_THAT(sendStates(app), ElementsAre("2"));
    app.desk.chatServer.setFrozen(false);
    app.advance(1000);
    app.awaitChat();
}

TEST(Chat, ARefusedPasswordIsTriedAgainOnlyOnRefresh)
{
    ChatApp app;
    app.goOnline();
    Defaults::setText(UD_ORIGIN_PASSWORD, "wrong");
    // The running session was accepted with the right password. It has to end so that the refresh
    // signs in with the wrong one.
    app.client().disconnect();
    app.press(Qt::Key_F5);
    ASSERT_TRUE(waitFor([&] { return app.logged("not-authorized"); }));
    // The right password is back before the two minutes pass, so an automatic retry would show up
    // as a third connection. The count stays at two: the first sign-in and the refused one.
    Defaults::setText(UD_ORIGIN_PASSWORD, "123456");
    app.advance(120'000);
    EXPECT_THAT(app.log.filter("xmppStreamDidConnect"), SizeIs(2));
    app.press(Qt::Key_F5);
    app.awaitChat();
}

TEST(Chat, AServerThatIsDownAtSignInIsTriedAgainUntilItAnswers)
{
    for (const bool refreshes : {false, true}) {
        ChatApp app;
        app.desk.chatServer.stop();
        app.signIn();
        // Failed tries are counted from the log, because a server that is down sees nothing of
        // them.
        const auto attempts = [&] { return app.log.filter("cannot connect").size(); };
        ASSERT_TRUE(waitFor([&] { return attempts() == 1; }));
        app.advance(30'000);
        ASSERT_TRUE(waitFor([&] { return attempts() > 1; }));

        ASSERT_TRUE(app.desk.startChat(true));
        // The message is queued before the app is back online, so finding it stored and receipted
        // proves that the new session really works.
        app.desk.deliver(sandbox::teacherId, {{"held", "1003", "网络好了吗"}});
        // A refresh does not wait for the retry; without one, the retry comes by itself.
        if (refreshes)
            app.press(Qt::Key_F5);
        else
            ASSERT_TRUE(waitFor([&] { return app.advance(1000), app.logged("xmppStreamDidConnect"); }));
        app.awaitChat();
        EXPECT_THAT(app.rows("SELECT content FROM message WHERE msgId='held'"), ElementsAre("网络好了吗"));
        EXPECT_THAT(app.desk.waitingFor(sandbox::teacherId), IsEmpty());
    }
}

TEST(Chat, ALostConnectionIsTriedAgainUntilTheServerAnswers)
{
    ChatApp app;
    app.goOnline();
    app.desk.chatServer.stop();
    awaitLoss(app);
    // Each pause is at most a minute and 4 seconds; after eight failed tries the pauses have stopped growing.
    const auto attempts = [&] { return app.log.filter("cannot connect").size(); };
    for (int failed = 1; failed <= 8; ++failed) {
        app.advance(64'000);
        // A step of 64 seconds covers even the longest pause, so it brings at least one more try.
        // Early pauses are shorter and may fit several into one step, hence the comparison with
        // "at least".
        ASSERT_TRUE(waitFor([&] { return attempts() >= failed; })) << "no try after " << failed - 1 << " failed";
    }

    ASSERT_TRUE(app.desk.startChat(true));
    app.desk.deliver(sandbox::teacherId, {{"held", "1003", "网络好了吗"}});
    app.advance(64'000);
    app.awaitChat();
    EXPECT_THAT(app.rows("SELECT content FROM message WHERE msgId='held'"), ElementsAre("网络好了吗"));
}

TEST(Chat, UsesTlsOnlyWithATrustedCertificateForItsDomain)
{
    // The first certificate has the right name but no trust, the second has trust but the wrong
    // name, and the third has both. Only the third may lead to a login.
    for (const auto &[name, trusted] :
         {std::pair{"im.norved.test", false}, {"other.test", true}, {"im.norved.test", true}}) {
        ChatApp app([name = name, trusted = trusted](TestApp &starting) {
            const QString file = starting.school.desk<sandbox::MessageDesk>().chatServer.offerTls(name);
            // OpenSSL takes its trusted certificates from the file named here, so it must be set
            // before the app connects. /dev/null is an empty list, which leaves the certificate
            // untrusted.
            qputenv("SSL_CERT_FILE", trusted ? file.toUtf8() : "/dev/null");
        });
        app.signIn();
        ASSERT_TRUE(waitFor([&] { return app.client().isAuthenticated() || app.logged("networkflags:"); }));
        ASSERT_EQ(app.client().isAuthenticated(), trusted && name == sandbox::imHost) << name;
        if (app.client().isAuthenticated()) {
            app.awaitChat();
            // A TLS record holds at most 16,384 bytes, so this message needs at least seven and
            // has to be put together from several reads.
            app.receive({{"long", "1003", QString(100'000, 'x')}});
            EXPECT_THAT(app.desk.waitingFor("1001"), IsEmpty());
        }
    }
    qunsetenv("SSL_CERT_FILE");
}

TEST(Chat, AMessageOnItsWayIsNotFiledUnderTheNextIdentity)
{
    ChatApp app;
    app.goOnline();
    // Sender 7777 is not known yet, so the message waits for this lookup before it is filed.
    // Holding the answer keeps it on its way while the teacher changes identity. Afterwards it is
    // neither stored nor receipted, and the desk keeps it for 1001.
    app.server.hold("getHomePage");
    app.receive({{"late", "7777", "给老师的"}});
    for (const char *step : {"我", "设置", "切换身份", "学生家长-青禾实验小学"})
        app.tap(step);
    app.server.release("getHomePage");
    app.awaitChat();
    EXPECT_FALSE(app.desk.isOnline("1001"));
    EXPECT_THAT(app.rows("SELECT id FROM message WHERE msgId='late'"), IsEmpty());
    EXPECT_THAT(app.desk.waitingFor("1001"), ElementsAre("late"));
}

TEST(Chat, OnlyTheServerChangesTheRoomsAndTheirSettingsStay)
{
    ChatApp app;
    app.goOnline();
    // This opens a conversation for room 302, which the accepted list further down leaves out. The
    // conversation must then go together with the room.
    app.receive({{"r", "1002", "通知", "302"}});
    for (const char *step : {"我", "设置", "群消息设置", "三年级教研组"})
        app.tap(step);
    // Sends a room list in which 301 has a new name, 302 is missing and "x" has no "#" to separate
    // an id from a name. The attributes decide whether the app accepts it, and the rooms stored
    // afterwards are returned.
    const auto push = [&](const QString &attributes) {
        app.desk.write("1001",
                       "<iq id='list' " + attributes +
                           "><muc xmlns='com:norved.rooms.all'><room>301#新名字</room><room>x</room></muc></iq>");
        app.sync();
        return app.rows("SELECT name, setInfo FROM muti_chat_group ORDER BY id");
    };
    EXPECT_THAT(push("type='set' from='1003@im.norved.test'"), SizeIs(2));
    EXPECT_THAT(push("type='error'"), SizeIs(2));
    // Only a set from the conference host counts. It renames 301 but keeps the setting chosen
    // above, drops 302 and skips "x". It is also the one push of the three that gets a result in
    // reply.
    EXPECT_THAT(push("type='set' from='conference.im.norved.test'"), ElementsAre("新名字|1"));
    EXPECT_THAT(app.sent("'list'").filter("result"), SizeIs(1));
    EXPECT_THAT(app.rows("SELECT id FROM message_group WHERE type='groupchat'"), IsEmpty());
    EXPECT_FALSE(DoNotDisturbCheck::checkGroupMessage("301"));
}

TEST(Chat, TheOpenConversationKeepsTheDraftAndHandsUnreadCountsBack)
{
    ChatApp app;
    app.goOnline();
    app.receive({{"first", "1003", "在吗"}});
    // The room gets the same id as the person, so a conversation can be told apart only by its
    // type together with its id.
    app.desk.write("1001",
                   "<iq type='set' id='l'><muc xmlns='com:norved.rooms.all'><room>1003#同号群</room></muc></iq>");
    app.tap("张雨桐");
    app.type("草稿");
    app.receive({{"a", "1003", "私聊"}, {"b", "1002", "群里的", "1003"}});
    EXPECT_TRUE(app.shows("私聊"));
    EXPECT_TRUE(app.lacks("群里的"));
    const TextView *input = app.visible<ChatInputBar>().at(0)->textView;
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(input->text(), "草稿");

    for (const char *step : {"张雨桐的头像", "发起聊天", "返回", "返回", "返回"})
        app.tap(step);
    // While the chat was open "a" counted as read, so only "c" is unread for the person. The room
    // keeps its own 1, since opening the person's chat must not clear it.
    app.receive({{"c", "1003", "又来了"}});
    EXPECT_THAT(app.rows("SELECT name, unReadMsgCount FROM message_group WHERE baseInfoId='1003' ORDER BY id"),
                ElementsAre("张雨桐|1", "同号群|1"));
    EXPECT_LT(app.texts().indexOf("又来了"), app.texts().indexOf("群里的"));
}

TEST(Chat, AMessageFiledLateTakesItsPlaceByTime)
{
    ChatApp app;
    app.goOnline();
    // The earlier requests are cleared so that a position in the request list below is also the
    // position among the held ones, which releaseOne expects.
    app.server.forgetRequests();
    app.server.hold("getHomePage");
    const QDateTime now = Clock::now();
    // The senders are unknown under this identity, so both messages wait for a lookup. They were
    // sent ten minutes and one minute ago.
    app.desk.deliver(KNBaseService::getDataOwner(), {{"older", "2002", "孩子今天请假", {}, {}, "1", now.addSecs(-600)},
                                                     {"newer", "1003", "下午开会", {}, {}, "1", now.addSecs(-60)}});
    ASSERT_TRUE(waitFor([&] { return app.server.heldCount() == 2; }));
    // The newer sender is found first, so the older message is filed after it.
    const QList<sandbox::Request> lookups = app.server.requests("getHomePage");
    const auto newer =
        std::ranges::find(lookups, QString("1003"), [](const auto &lookup) { return lookup.param("userIdenId"); });
    app.server.releaseOne("getHomePage", int(newer - lookups.begin()));
    EXPECT_TRUE(app.shows("下午开会"));
    app.server.release("getHomePage");
    EXPECT_TRUE(app.shows("孩子今天请假"));
    const QStringList shown = app.texts();
    EXPECT_LT(shown.indexOf("下午开会"), shown.indexOf("孩子今天请假"));
}

TEST(Chat, TheInputBarShowsWholeLinesOfALongText)
{
    ChatApp app;
    app.goOnline();
    app.receive({{"first", "1003", "在吗"}});
    app.tap("张雨桐");
    const TextView *input = app.visible<ChatInputBar>().at(0)->textView;
    // The text is longer than one line, and typing leaves the view scrolled to its end. Ctrl+Home
    // then moves it to the start, so both scroll positions are checked for lines cut in half.
    app.type("明天的春游改到下周二，请各位家长提前准备好孩子的午餐和水壶，出发时间不变。");
    EXPECT_EQ(Sight::shownLines(input), (Sight::ShownLines{.whole = 1}));
    app.press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Sight::shownLines(input), (Sight::ShownLines{.whole = 1}));
}

TEST(Chat, TheRowsOfOneWriterShareOneRequestForTheirDetails)
{
    ChatApp app;
    openChatWithZhang(app);
    // With the answer held, all three rows appear while the writer's details are still missing.
    // The later rows must join the pending request, and its one answer must replace the
    // placeholder picture in each of them.
    app.server.hold("getHomePage");
    for (const char *text : {"一", "二", "三"})
        app.say(text);
    app.server.release("getHomePage");
    app.sync();
    const QList<sandbox::Request> asked = app.server.requests("getHomePage");
    EXPECT_EQ(std::ranges::count(asked, "1001", [](const sandbox::Request &each) { return each.param("userIdenId"); }),
              1);
    EXPECT_THAT(app.rows("SELECT contactName FROM contact WHERE contactIdentityId='1001'"), ElementsAre("王晓敏"));
    for (const auto *row : app.visible<TextMessageBubbleTableViewCell>())
        EXPECT_NE(row->headPhotoImageView->image().name(), "contact_icon") << row->messageContent->text().toStdString();
}

TEST(Chat, AWriterFiledUnderTheIdShowsTheStoredNameOnceThereIsOne)
{
    ChatApp app;
    app.goOnline();
    // With the lookup failing, both messages are filed with the sender's id in place of a name,
    // which is why the rows are tapped as "1003" and "7777" below.
    app.server.fail("getHomePage");
    app.receive({{"unknown", "1003", "查不到我"}, {"stranger", "7777", "谁也查不到"}});
    app.server.restore("getHomePage");
    const auto writers = [&] {
        QStringList names;
        for (const auto *row : app.visible<TextMessageBubbleTableViewCell>())
            names << row->senderNameLabel->text();
        return names;
    };
    // Showing the row looks the person up, and stores them.
    app.tap("1003");
    EXPECT_THAT(writers(), ElementsAre("张雨桐"));
    app.receive({{"known", "1003", "现在查得到了"}});
    // The name stored with this message now differs from the contact's. A message that has its own
    // name keeps it, and the contact's name stands in only where the id was filed.
    app.execute({"UPDATE message SET senderName='张老师' WHERE msgId='known'"});
    app.tap("返回");
    app.tap("张雨桐");
    EXPECT_THAT(writers(), ElementsAre("张雨桐", "张老师"));
    // The better name is found when the row is shown; the stored message is not rewritten.
    EXPECT_THAT(app.rows("SELECT senderName FROM message WHERE msgId='unknown'"), ElementsAre("1003"));
    app.tap("返回");
    app.tap("7777");
    EXPECT_THAT(writers(), ElementsAre("7777"));
}

TEST(Chat, ThePushTokenFollowsTheQuietHoursAndTheBadgeIsCleared)
{
    ChatApp app([](TestApp &starting) { starting.school.settings["device_token"] = "abcdef0123"; });
    app.goOnline();
    EXPECT_EQ(app.desk.pushToken("1001"), "abcdef0123");
    EXPECT_FALSE(app.logged("abcdef0123"));
    KNSettingService &settings = KNSettingService::sharedInstance();
    settings.getDndSetting();
    settings.setDndSwitch(true);
    settings.setStartTime("10:32");
    settings.setEndTime("10:33");
    // The clock starts at 10:30, so the rounds check 10:31, 10:32, 10:33 and 10:34. Both ends of
    // the quiet time belong to it: the token is gone at 10:32 and 10:33 and back at 10:34.
    for (const char *token : {"abcdef0123", "", "", "abcdef0123"}) {
        app.pass(60);
        EXPECT_EQ(app.desk.pushToken("1001"), token) << Clock::now().toString().toStdString();
    }
    EXPECT_THAT(app.sent("token:unbind"), SizeIs(1));

    // This span runs over midnight, so its start is later than its end. The current time, about
    // 10:35, lies inside it, and a new connection must not bind the token again.
    settings.setStartTime("23:00");
    settings.setEndTime("11:00");
    app.pass(60);
    app.client().disconnect();
    app.press(Qt::Key_F5);
    app.awaitChat();
    app.pass(60);
    EXPECT_EQ(app.desk.pushToken("1001"), "");

    app.delegate().applicationIconBadgeNumber = 5;
    app.window().onActivated();
    // The first activation clears the badge, so the second finds nothing to clear and sends
    // nothing.
    app.window().onActivated();
    app.sync();
    EXPECT_THAT(app.sent("token:clean"), SizeIs(1));
}

TEST(Chat, AnIdleConnectionLetsTheEventLoopRest)
{
    ChatApp app;
    app.goOnline();
    // processEvents returns false when it had nothing to handle. A timer or socket that keeps
    // firing would make it return true again and again until waitFor gives up.
    EXPECT_TRUE(waitFor([] { return !QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents); }));
}

TEST(Chat, AStalledTlsHandshakeIsGivenUp)
{
    // Plays the chat server by hand as far as the go-ahead for TLS and then falls silent. It is
    // declared before the app and so outlives it, and it owns the socket it hands out.
    QTcpServer stalling;
    ASSERT_TRUE(stalling.listen(QHostAddress::LocalHost));
    TestApp app([&](TestApp &starting) {
        starting.school.settings["im_address"] = "127.0.0.1:" + QString::number(stalling.serverPort());
    });
    app.signIn();
    ASSERT_TRUE(waitFor([&] { return stalling.hasPendingConnections(); }));
    QTcpSocket *line = stalling.nextPendingConnection();
    ASSERT_TRUE(waitFor([&] { return line->readAll().contains("<stream"); }));
    line->write("<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' id='1' "
                "version='1.0'><stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/></stream:features>");
    ASSERT_TRUE(waitFor([&] { return line->readAll().contains("<starttls"); }));
    // From here the client waits for a handshake that nobody answers. It has to end the attempt by
    // its own time limit, which runs in real time.
    line->write("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
    EXPECT_TRUE(waitFor([&] { return app.logged("networkflags:"); }, 60'000));
}

TEST(Chat, WithoutTheTypedPasswordTheStreamStaysUnauthenticated)
{
    ChatApp app;
    app.goOnline();
    // Counts the open file descriptors once the app has settled. Entries present in both counts
    // cancel out, so a lower number after disconnecting means that the connection's descriptors
    // were closed.
    const auto openFiles = [&] { return app.settle(), QDir("/proc/self/fd").count(); };
    const auto whileOnline = openFiles();
    app.client().disconnect();
    EXPECT_LT(openFiles(), whileOnline);

    Defaults::remove(UD_ORIGIN_PASSWORD);
    app.client().connect();
    ASSERT_TRUE(waitFor([&] { return app.log.filter("xmppStreamDidConnect").size() == 2; }));
    // Here the wait is expected to run out: the stream is open, but for the whole time there is
    // neither a login nor a report of a network error.
    EXPECT_FALSE(waitFor([&] { return app.client().isAuthenticated() || app.logged("networkflags:"); }, 300));
}

TEST(Chat, ARoomOpenedFromTheListCopiesAndStopsSwallowingWhenLeft)
{
    ChatApp app;
    app.goOnline();
    for (const char *step : {"通讯录", "群聊", "三年级教研组"})
        app.tap(step);
    app.receive({{"a", "1002", "周三备课", "301"}});
    app.doubleTap(app.find("周三备课"));
    app.tap("复制");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "周三备课");
    app.tap("返回");
    // The room is closed by now, so this message is unread. The count is 1 and not 2 because "a"
    // arrived while the room was on screen.
    app.receive({{"b", "1002", "别忘了", "301"}});
    EXPECT_THAT(app.rows("SELECT unReadMsgCount FROM message_group WHERE baseInfoId='301'"), ElementsAre("1"));
}

TEST(Chat, NotificationsOnlyStoresChatWithoutListingIt)
{
    ChatApp app;
    openChatWithZhang(app);
    app.tap("返回");
    // The option is set from the list, before the conversation is opened again. The open
    // conversation then hides even the old message, while the list still shows the new one as its
    // last.
    KNSettingService::sharedInstance().setMessageWatchOption(1);
    app.tap("张雨桐");
    app.receive({{"a", "1003", "第二条"}});
    EXPECT_TRUE(app.lacks("在吗"));
    EXPECT_TRUE(app.lacks("第二条"));
    app.tap("返回");
    EXPECT_TRUE(app.shows("第二条"));
}
