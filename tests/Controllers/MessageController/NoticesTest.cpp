/*
 * Checks how notices get from the school server's history into conversations, and how the cells
 * that show them react to odd content. The first tests replace the history reply, refresh with F5
 * and compare the next request and the stored rows. The next ones save messages directly through
 * the services, open a conversation screen on them and follow the taps to the page that opens. The
 * last test builds cells without an app and configures them repeatedly, since a reused cell must
 * not keep the size or text of its previous message.
 */
#include "Controllers/AppController/KNAppViewController.h"
#include "Controllers/MessageController/KNBaseMessageController.h"
#include "Controllers/MessageController/KNMessageBubbleNewsTableViewCell.h"
#include "Controllers/MessageController/KNMessageBubbleTableViewCell.h"
#include "Controllers/MessageController/KNMessageSentDateTableViewCell.h"
#include "View/UIVoiceRecorderView.h"
#include "support/TestApp.h"

using testing::ElementsAre;

TEST(Notices, HistoryIsFetchedOnceAndOnlyAGoodCursorIsKept)
{
    TestApp app;
    app.signIn();
    EXPECT_TRUE(app.shows("春季运动会开始报名"));
    // Returns the filter of the request that fetched this reply, so it shows the cursor left by
    // the replies before it. A cursor spoiled by one reply would appear in the next round.
    const auto nextFilter = [&](const QByteArray &reply) {
        app.server.answer("history/filter", reply);
        app.press(Qt::Key_F5);
        return sandbox::decodeOnceMore(app.server.last("history/filter").param("historyMsgFilter"));
    };
    const QString filter = R"({"uid":1001,"cursor":9005,"pageSize":40,"filterType":"0"})";
    // The id is not a number and has a brace inside its string. The notice is stored under a new
    // conversation, but the cursor stays at 9005. The reply comes twice, yet the unread count
    // stays at 1.
    const QByteArray odd = R"({"code":"0","result":{"lists":[{"id":"x}","businessType":"新类","status":"0"}]}})";
    for (const QByteArray &reply :
         {odd, odd, QByteArray(R"({"code":0,"result":{"lists":[{"id":1}]}})"), QByteArray("<")})
        EXPECT_EQ(nextFilter(reply), filter);
    EXPECT_THAT(app.rows("SELECT name, lastMsgId, unReadMsgCount FROM message_group WHERE unReadMsgCount ORDER BY id"),
                ElementsAre("通知公告|9005|1", "新类|x}|1"));
}

TEST(Notices, OddHistoryItemsNeitherHideAConversationNorAddABlankOne)
{
    TestApp app;
    app.signIn();
    const auto conversations = [&] { return app.rows("SELECT name, lastMsgId FROM message_group ORDER BY id"); };
    const auto before = conversations();
    app.server.answer(
        "history/filter",
        QByteArray(R"({"code":"0","result":{"lists":[{"businessType":"通知公告","content":"无编号"},7]}})"));
    app.press(Qt::Key_F5);
    EXPECT_THAT(app.rows("SELECT content FROM message WHERE msgId=''"), ElementsAre("无编号"));
    EXPECT_EQ(conversations(), before);
}

TEST(Notices, ACardOpensItsSecondLinkBeforeItsFirst)
{
    TestApp app;
    app.signIn();
    const auto conversation = KNMessageGroupService::sharedInstance().getMessageGroup({.name = "会议提醒"});
    // A link is either plain text or a JSON object with numbered addresses. Tapping the card with
    // plain "abc" leaves the conversation open; the other card opens the address under "2".
    for (const QString link : {"abc", R"({"1":"about:a","2":"about:b"})"})
        KNMessageService::sharedInstance().saveMessage({.msgId = link,
                                                        .businessType = "会议提醒",
                                                        .linkAddr = link,
                                                        .content = link,
                                                        .groupId = *conversation->id,
                                                        .msgType = "60"});
    app.open<KNBaseMessageController>([&](auto &screen) { screen.messageGroup = conversation; });
    app.tap("abc");
    ASSERT_TRUE(app.top<KNBaseMessageController>());
    app.tap(app.visible<KNMessageBubbleNewsTableViewCell>().at(1)->messageDirectTipLabel);
    ASSERT_TRUE(app.top<KNAppViewController>());
    EXPECT_EQ(app.top<KNAppViewController>()->appInfo.url, "about:b");
}

// The screen shows the activity bar by its title; a bubble opens its page by its own category, wherever it is.
TEST(Notices, TheActivityBarFollowsTheTitleAndABubbleItsCategory)
{
    TestApp app;
    app.signIn();
    const QString activity = "朔禾活动tmp", link = R"({"1":"about:activity"})";
    for (const QString &name : {activity, QString("会议提醒")}) {
        SCOPED_TRACE(name.toStdString());
        const auto conversation = KNMessageGroupService::sharedInstance().getMessageGroup({.name = name});
        // The second category is the title with "通知" added. In the first round it begins with the
        // activity's name, so only an exact comparison keeps its bubble from opening the page.
        for (const QString &category : {activity, name + "通知"})
            KNMessageService::sharedInstance().saveMessage(
                {.msgId = name + category,
                 .createTime = category == activity ? "20260316100000" : "20260316100100",
                 .businessType = category,
                 .linkAddr = link,
                 .content = category + "的消息",
                 .groupId = *conversation->id});
        auto *screen = app.open<KNBaseMessageController>([&](auto &opened) { opened.messageGroup = conversation; });
        EXPECT_TRUE(name == activity ? app.shows("我的奖品") : app.lacks("我的奖品"));

        app.tap(name + "通知的消息");
        EXPECT_EQ(app.top<KNBaseMessageController>(), screen) << "a bubble of another category opened a page";
        app.tap(activity + "的消息");
        ASSERT_TRUE(app.top<KNAppViewController>());
        EXPECT_EQ(app.top<KNAppViewController>()->appInfo.url, "about:activity");
        // One Escape leaves the page and the other the conversation, so the next round does not
        // start on top of this one.
        app.press(Qt::Key_Escape);
        app.press(Qt::Key_Escape);
    }
}

TEST(Notices, CellsCopeWithOddContentAndReuse)
{
    const TestRoot root;
    ImageMessageBubbleTableViewCell picture;
    const auto body = [](QSize size) {
        // One bit per pixel keeps the largest picture at 4.5 MB in memory, where 32 bits would
        // need 144 MB.
        QImage pixels(size, QImage::Format_Mono);
        pixels.fill(0);
        return QString("<picture_norv>" + Image(pixels).png().toBase64() + "</picture_norv>");
    };
    // The sides are limited to 160. The wide picture keeps its height of 30, although scaling in
    // proportion would leave less than 5, and data that is no picture gets 64 by 64. One cell
    // takes all three in turn, so no size may carry over.
    for (const auto &[content, size] : {std::pair{body({1000, 30}), QSize(160, 30)},
                                        {body({6000, 6000}), QSize(160, 160)},
                                        {"<picture_norv>junk", QSize(64, 64)}}) {
        picture.configWithMessage({.content = content});
        EXPECT_EQ(picture.messageContent->size(), size);
    }

    TextMessageBubbleTableViewCell text;
    // Without spaces there is no word boundary to wrap at, and the bubble must still keep to its
    // greatest width.
    text.configWithMessage({.content = QString(500, 'x'), .incoming = 1});
    EXPECT_LE(text.messageContent->width(), 198);
    EXPECT_EQ(text.timeLabel->text(), "(未发送)");
    // The same cell now shows a received voice message, so both the unsent mark and the long text
    // must be replaced. From 10:25 to the clock's 10:30 makes five minutes.
    text.configWithMessage({.createTime = "20260316102500", .msgType = "3"});
    EXPECT_EQ(text.timeLabel->text() + text.messageContent->text(), "5分钟前对不起，暂不支持语音消息");

    KNMessageBubbleNewsTableViewCell news;
    KNMessageBubblePlatformTableViewCell platform;
    // The second time equals the current one. After it the news cell's label is empty, while the
    // platform cell still shows the text from the first.
    for (const char *time : {"20260316102500", "20260316103000"}) {
        news.configWithMessage({.createTime = time, .msgType = "60"});
        platform.configWithMessage({.createTime = time, .msgType = "60"});
    }
    EXPECT_EQ(news.messageTimeLabel->text() + '|' + platform.messageTimeLabel->text(), "|5分钟前");

    MessageSentDateTableViewCell date;
    // The cell is not on a screen that would lay it out, so it gets its size by hand before the
    // layout is called.
    date.resize(date.sizeHint());
    date.layoutSubviews();
    EXPECT_EQ(date.sentDateLabel->height(), date.sentDateLabel->sizeHint().height());

    UIVoiceRecorderView recorder;
    recorder.resize(300, 70);
    recorder.show();
    // The button is centred across, (300 - 40) / 2 = 130, but sits 20 from the top, where centring
    // in 70 would give 15.
    EXPECT_EQ(recorder.buttonView->geometry(), QRect(130, 20, 40, 40));
}
