/*
 * Walks one app session through several kinds of chat, then contacts and settings, taking
 * screenshots along the way. Steps start from the screen the previous one left, so their order
 * matters.
 */
#include "support/ChatApp.h"
#include "support/WebPage.h"

TEST(Tour, Messages)
{
    ChatApp app;
    app.desk.seedConversations();
    app.goOnline();
    app.screenshot("messages-list");

    app.tap("李建国");
    app.say("好的，我中午看完就回复你。");
    EXPECT_TRUE(app.shows("收到，我看一下。"));
    app.type("语文部分");
    app.screenshot("messages-chat");
    app.longPress("好的，我中午看完就回复你。");
    app.screenshot("messages-menu");
    app.tap("复制");
    app.tap("返回");

    app.tap("三年级教研组");
    app.screenshot("messages-group-chat");
    app.tap("返回");
    app.tap("会议提醒");
    app.screenshot("messages-notice");
    app.tap("返回");
    app.tap("朔禾活动tmp");
    app.screenshot("messages-activity");
    app.tap("全部活动");
    EXPECT_TRUE(WebPage(app).shows("春日诗词大会"));
    // Two steps back: one leaves the activities web page, the other the chat it was opened from.
    app.tap("返回");
    app.tap("返回");

    app.tap("通讯录");
    app.tap("群聊");
    app.screenshot("messages-rooms");
    app.tap("三（2）班家校群");
    app.desk.chatServer.stop();
    // Sending waits for this log line, so the message goes out after the server has stopped.
    EXPECT_TRUE(waitFor([&] { return app.logged("networkflags:"); }));
    app.say("需要自带午餐和水壶。");
    app.screenshot("messages-failed");
    app.tap("OK");
    app.tap("返回");
    app.tap("返回");

    app.tap("我");
    app.tap("设置");
    app.tap("群消息设置");
    app.screenshot("messages-room-options");
}
