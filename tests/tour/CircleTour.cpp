/*
 * Tours the circle: its feed, comments, clips, pictures, timeline, composers and web page. Clips
 * play in real time while the app's clock is frozen, so the helpers wait for actual frames and
 * retry a pause that came too late. Other steps rely on each action having settled, and on the
 * scroll position and screen left by the one before.
 */
#include "Controllers/CircleController/KNSSQMainController.h"
#include "Controllers/CircleController/KNSSQVideoWatchController.h"
#include "Controllers/CircleController/KNSSQWebController.h"
#include "sandbox/AlbumDesk.h"
#include "sandbox/Page.h"
#include "support/WebPage.h"

namespace {

void waitForVideo(const TestApp &app)
{
    // A player may be on screen before its first frame is decoded, so both are waited for.
    EXPECT_TRUE(waitFor([&] {
        const QList<VideoView *> players = app.visible<VideoView>();
        return !players.isEmpty() && !players.first()->frame().isNull();
    })) << "the clip shows no picture";
}

/// The clip plays in real time and goes when it ends, which a busy machine may let happen before the tap on its pause
/// button. Then the row plays it again.
void playAndPause(TestApp &app)
{
    // Texts are matched whole, so "播放", which shows once the clip is paused, is not confused with
    // "播放视频" on the row. If the clip ends before the pause, neither "播放" nor "暂停" is reachable,
    // and the next round starts it again. Five rounds or a failure end the attempts.
    for (int attempt = 0; attempt < 5 && !app.canReach("播放") && !testing::Test::HasFailure(); ++attempt) {
        if (app.canReach("播放视频"))
            app.tap("播放视频");
        waitForVideo(app);
        // Asked first, since tapping a button that has gone would fail the test.
        if (app.canReach("暂停"))
            app.tap("暂停");
    }
    EXPECT_TRUE(app.canReach("播放")) << "the clip does not stay paused";
}

} // namespace

TEST(Tour, Circle)
{
    TestApp app;
    app.school.desk<sandbox::AlbumDesk>().fillLibrary();
    app.signIn();
    app.tap("我");
    app.tap("通讯录");
    app.tap("师生圈");
    app.screenshot("circle-feed");

    app.tap("点赞或评论");
    app.tap("评论");
    app.type("这个办法真好");
    app.screenshot("circle-comment");
    app.tap("提交");
    app.wheel(5);
    // Held so that the loading state lasts long enough for its picture; released before the helper
    // waits for a frame.
    app.server.hold("/circle/clip.mp4");
    app.tap("播放视频");
    app.screenshot("circle-video-loading");
    app.server.release("/circle/clip.mp4");
    playAndPause(app);
    app.screenshot("circle-video-in-row");
    app.tap("全屏");
    app.screenshot("circle-video-full-screen");
    app.press(Qt::Key_Escape);
    // The clock is frozen, so timers due within these two seconds fire only when it is moved on.
    app.advance(2000);
    auto *feed = app.top<KNSSQMainController>();
    ASSERT_TRUE(feed) << "the feed is not in front";
    // Opens the viewer by a direct call, which needs the feed itself in front.
    feed->toShowVideo();
    waitForVideo(app);
    app.screenshot("circle-video-viewer");
    app.tap("返回");
    app.wheel(4);
    app.screenshot("circle-feed-older");

    app.tap("图片2");
    app.screenshot("circle-picture");
    // One step up with Control held zooms the picture; the point is the default one, given only to
    // reach the modifiers.
    app.wheel(-1, {180, 330}, Qt::ControlModifier);
    app.screenshot("circle-picture-zoomed");
    app.tap("返回");

    app.press(Qt::Key_F5);
    app.tap("李建国的头像");
    app.screenshot("circle-timeline");
    app.tap("共3张");
    app.tap("点赞或评论");
    app.screenshot("circle-detail");
    app.tap("返回");
    app.wheel(4);
    app.screenshot("circle-timeline-older");
    app.tap("返回");

    app.tap("发送");
    app.screenshot("circle-send-menu");
    app.tap("发送图片");
    app.fill("说点什么吧…", "孩子们今天画的远山");
    for (const char *photo : {"IMG_01.jpg", "IMG_02.jpg"}) {
        app.tap("添加照片");
        app.tap("从相册选择");
        app.tap(photo);
    }
    app.screenshot("circle-composer");
    app.tap("发送");
    app.screenshot("circle-sent");
    app.tap("确定");
    app.tap("返回");
    app.press(Qt::Key_F5);
    app.screenshot("circle-feed-own-post");
    app.tap("发送");
    app.tap("发送文字");
    app.screenshot("circle-composer-text");
    app.tap("返回");

    // Nothing in the app opens the circle's web page, so the tour gives it a page of its own.
    app.server.route("/circle/article", [](const sandbox::Request &) {
        return sandbox::page("春游安全提示",
                             "<div class=card><h1>春游安全提示</h1><p>出发前请检查孩子的水壶和帽子。</div>");
    });
    app.open<KNSSQWebController>([&](auto &page) { page.url = app.school.url("/circle/article"); });
    EXPECT_TRUE(WebPage(app).shows("春游安全提示"));
    WebPage(app).screenshot("circle-web-page");
}
