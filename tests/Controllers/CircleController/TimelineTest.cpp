/*
 * Drives the circle's timeline, post detail and web page with taps, keys and wheel turns against a
 * sandbox school server. A test publishes its posts first, then opens a screen and compares what
 * is shown, what the server was asked or what the database holds. Posts are numbered from 101 in
 * the order of publishing, so ids in the checks follow from the calls above them. Holding an
 * endpoint delays its answer until it is released, which exposes the state in between.
 */
#include "CircleApp.h"
#include "Controllers/CircleController/KNSSQWebController.h"
#include "Controllers/CircleController/SSQCommentCell.h"
#include "Controllers/Storyboard.h"
#include "sandbox/Page.h"
#include "support/WebPage.h"

using testing::ElementsAre;

TEST(Timeline, MarksTheFirstPostOfEachDay)
{
    CircleApp app;
    const auto at = [](int day, int hour) { return QDateTime({2026, 3, day}, {hour, 59}); };
    app.publish({.kind = "3", .text = "链接", .time = at(8, 9)});
    app.publish({.kind = "2", .text = "视频", .time = at(14, 0)});
    app.desk.change(app.publishPictures(3, "图"), [&](CircleApp::Post &post) { post.time = at(15, 23); });
    app.publish({.text = "早", .time = at(16, 1)});
    app.publish({.senderId = "1003", .text = "别人的"});
    app.publish({.text = "晚", .time = at(16, 9)});
    app.openFeed();
    // With the query held back, the list can come only from what the feed has stored. Post 105 is
    // left out because another user sent it.
    app.server.hold("doOnePersonQuery");
    app.tap("李建国的头像");
    EXPECT_THAT(app.listed(), ElementsAre(106, 104, 103, 102, 101)) << "from the store";
    app.server.release("doOnePersonQuery");
    app.settle();
    // Posts 106 and 104 share the 16th, so a single 今天 stands before both of them; each later post
    // opens a new day.
    EXPECT_THAT(app.texts(), ElementsAre("返回", "李建国", "李建国", "今天", "晚", "早", "昨天", "图", "共3张", "前天",
                                         "视频", "08", "03", "月"));
}

TEST(Timeline, AsksForOlderPagesOnlyFromFivePostsOn)
{
    CircleApp app;
    app.publishTexts(4);
    app.openFeed();
    app.tap("李建国的头像");
    EXPECT_EQ(app.server.count("doOnePersonQuery"), 1);
    app.publishTexts(9);
    app.press(Qt::Key_F5);
    app.wheel(10);
    EXPECT_EQ(app.listed(), descending(113, 101));
    // Four posts and nine more end at 113. The third request, after the opening and the refresh,
    // carries that newest id.
    EXPECT_EQ(app.server.requests("doOnePersonQuery").value(2).param("maxSendId"), "113");
}

TEST(PostDetail, ShowsTheFirstCommentAndHandsItBackToTheFeed)
{
    CircleApp app;
    app.publishPictures(4);
    app.openDetail("看图");
    EXPECT_EQ(app.find("图片3")->geometry(), QRect(72, 0, 70, 70));
    app.tap("点赞或评论");
    app.tap("评论");
    app.type("第一");
    app.tap("提交");
    EXPECT_TRUE(app.shows("评论成功！"));
    EXPECT_TRUE(app.find("王晓敏:第一"));
    EXPECT_TRUE(app.shows("03-16 10:30:00"));
    app.tap("返回");
    app.tap("返回");
    EXPECT_TRUE(app.shows("王晓敏:第一"));
}

TEST(PostDetail, AReplyToALongListStaysOnScreen)
{
    CircleApp app;
    const int post = app.publish({.text = "通知"});
    app.addComment(post, "1003", "同意", "1005");
    for (int count = 0; count < 12; ++count)
        app.addComment(post, "1005", "收到");
    app.openDetail("通知");
    EXPECT_THAT(app.texts().mid(6, 5), ElementsAre("张雨桐", "回复", "刘思琪", "03-16 10:29:00", "同意"));

    app.tap("同意");
    app.type("丢掉");
    app.wheel(1);
    app.wheel(-1);
    // Scrolling closed the input and dropped its draft: the form sent at the end holds 谢谢 without
    // 丢掉.
    app.tap("同意");
    EXPECT_TRUE(app.shows("回复张雨桐:"));
    app.type("谢谢");
    app.server.fail("saveLy");
    app.tap("提交");
    EXPECT_TRUE(app.shows("评论失败！"));
    EXPECT_TRUE(app.lacks("提交"));
    app.server.restore("saveLy");
    app.tap("同意");
    app.tap("通知");
    EXPECT_TRUE(app.lacks("提交"));
    // Nothing is typed here. The text survived both the failed submission and the tap elsewhere,
    // so submitting sends 谢谢 again.
    app.tap("同意");
    app.tap("提交");
    EXPECT_EQ(app.formOf("saveLy"), "access_token&content=谢谢&sendId=101&userId=1003");
    EXPECT_EQ(app.visible<SSQCommentCell>().last()->accessibleName(), "王晓敏回复张雨桐:谢谢");
}

TEST(PostDetail, ALikeAndAnUnlikeLeaveTheCountAsItWas)
{
    CircleApp app;
    app.addLike(app.publish({.text = "通知"}), "1003");
    app.openDetail("通知");
    app.server.hold("saveGoodNum");
    for (int times = 0; times < 2; ++times) {
        app.tap("点赞或评论");
        app.tap("点赞");
        EXPECT_TRUE(app.lacks("评论"));
    }
    app.server.release("saveGoodNum");
    app.settle();
    EXPECT_TRUE(app.shows("点赞成功！"));
    // The second tap comes while the first like is still unanswered and must not send another.
    EXPECT_EQ(app.server.count("saveGoodNum"), 1);
    app.tap("点赞或评论");
    app.tap("取消");
    // The count goes from 1 to 2 and back to 1: the like of 1003 stays and the user's own is gone.
    EXPECT_THAT(app.rows("SELECT zannum, iszan FROM ssqmessage"), ElementsAre("1|0"));
}

TEST(CircleWebPage, LoadsTheAddressThatItIsGiven)
{
    CircleApp app;
    app.server.route("/article", [](const sandbox::Request &) { return sandbox::page("文章", "春季安全提示"); });
    auto *screen = dynamic_cast<KNSSQWebController *>(Storyboard::instantiate("ssqWeb"));
    ASSERT_TRUE(screen);
    screen->url = app.school.url("/article");
    app.top<Screen>()->navigationController()->pushViewController(screen);
    EXPECT_TRUE(WebPage(app).shows("春季安全提示"));
}

TEST(CircleDetailPage, ScrollsToTheCommentsOfALongPost)
{
    CircleApp app;
    const int post = app.publishPictures(9, QString(200, u'长'));
    for (const char *comment : {"一", "二", "写得真好"})
        app.addComment(post, "1003", comment);
    app.openDetail("共9张");
    // Proves that the comment starts out of sight, so that the wheel is what brings it up.
    EXPECT_TRUE(app.lacks("写得真好"));
    app.wheel(3, {40, 300});
    EXPECT_TRUE(app.shows("写得真好"));
}
