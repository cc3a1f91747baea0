/*
 * Exercises the picture viewer and the video players of the circle, from a tap in the feed down to
 * the requests for a clip's bytes. Picture tests hold or fail the picture endpoint to see what the
 * lens shows meanwhile. Video tests share a fixture that owns the app, publishes a clip and waits
 * for playing or stopping in real time, because GStreamer decodes on threads of its own. The
 * large-clip fixtures build on it: they pause a slow stream, let time pass or the connection
 * close, and compare the ranges asked for afterwards. Timeouts of the client are reached by
 * advancing the shared clock instead of waiting.
 */
#include "CircleApp.h"
#include "Controllers/CircleController/KNSSQPicWatchController.h"
#include "Controllers/CircleController/KNSSQVideoWatchController.h"
#include "Platform/Clock.h"
#include "Ui/ClipSource.h"
#include "Ui/Overlay.h"
#include "Ui/Spinner.h"
#include "sandbox/Pictures.h"
#include "support/PipelineHook.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <atomic>
#include <gst/gst.h>
#include <mutex>
#include <unistd.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Atomic because the test sets it on its own thread while the hook reads it on whichever GStreamer
// thread posts a message.
std::atomic_bool demuxerFails = false;

/// Once armed, the next demuxer that decodebin plugs in fails as it starts, while decodebin still holds back its
/// errors: what a demuxer that reads a broken clip does now and then on a busy machine.
void failAsPluggedIn(GstTracer *, guint64, GstElement *element, GstMessage *message)
{
    GstState from = GST_STATE_VOID_PENDING, to = GST_STATE_VOID_PENDING;
    // A bin also posts the messages of its children, so the source must be the element itself.
    // This test also ends the recursion: the error posted below runs through this hook again and
    // returns here, being no state change.
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_STATE_CHANGED || GST_MESSAGE_SRC(message) != GST_OBJECT(element))
        return;
    gst_message_parse_state_changed(message, &from, &to, nullptr);
    GstElementFactory *factory = gst_element_get_factory(element);
    const gchar *kind = factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : nullptr;
    // The exchange stands last, so only a demuxer going from READY to PAUSED uses up the flag;
    // other elements leave it armed. Being one step, it lets just one of several threads through.
    // An element without a factory has no kind and is passed over.
    if (from != GST_STATE_READY || to != GST_STATE_PAUSED || !kind || !g_strrstr(kind, "Demuxer") ||
        !demuxerFails.exchange(false))
        return;
    GError *error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_DEMUX, "broken clip");
    // The message keeps its own copy of the error, so the error is freed below, while posting
    // takes over the message itself.
    gst_element_post_message(element, gst_message_new_error(GST_OBJECT(element), error, nullptr));
    g_error_free(error);
}

void armFailingDemuxer()
{
    static std::once_flag hooked;
    // The hook is installed once per process, since a second one would run beside the first. While
    // the flag is false it lets every message pass, so it does not disturb other tests.
    std::call_once(hooked, [] { hookPipelines("element-post-message-pre", G_CALLBACK(&failAsPluggedIn)); });
    demuxerFails = true;
}

void pinch(CircleApp &app, int steps)
{
    // Positive steps enlarge: the wheel turns the other way with Control held, at a fixed point
    // over the picture.
    app.wheel(-steps, {180, 330}, Qt::ControlModifier);
}

/// Waits until the one player on screen has shown two different pictures.
testing::AssertionResult plays(const CircleApp &app)
{
    QImage first;
    const bool moved = waitFor(
        [&] {
            const QList<VideoView *> players = app.visible<VideoView>();
            // Two visible players, or none, give an empty image, which fails the size check below.
            // A second player that was left running therefore makes the wait time out.
            const QImage frame = players.size() == 1 ? players.first()->frame() : QImage();
            if (first.isNull())
                first = frame;
            // The frame that has just been stored as the first equals itself, so a still picture
            // never counts as playing; a later, different one is needed.
            return frame.size() == QSize(480, 360) && frame != first;
        },
        60'000);
    return moved ? testing::AssertionSuccess() : testing::AssertionFailure() << "no video is playing";
}

class CircleVideo : public testing::Test {
protected:
    void publish(const QString &text) { app.publish({.kind = "2", .text = text, .webUrl = app.desk.videoUrl()}); }
    // Covers a clip that ends, one that fails and one that is stopped: in each case no player
    // remains visible. Tests that care which it was check the messages afterwards.
    bool stops() const
    {
        return waitFor([&] { return app.visible<VideoView>().isEmpty(); }, 60'000);
    }

    CircleApp app;
};

} // namespace

TEST(PictureViewer, TurnsOnePictureForEachHundredPointsOfADrag)
{
    CircleApp app;
    app.publishPictures(5);
    app.openFeed();
    app.tap("图片1");
    EXPECT_EQ(app.server.last("/circle/picture").target, "/circle/picture?id=0");
    app.drag({300, 300}, {200, 300});
    app.drag({50, 300}, {200, 300});
    EXPECT_TRUE(app.shows("  (1/5)  看图"));
    app.drag({300, 300}, {50, 300});
    // The drag of 250 points turns two pictures, from 1 to 3, and the remaining 50 turn none.
    EXPECT_TRUE(app.shows("(3/5)"));
    for (int times = 0; times < 3; ++times)
        app.press(Qt::Key_Right);
    // Three presses from picture 3 would reach 6; the viewer stays at the last.
    EXPECT_TRUE(app.shows("(5/5)"));
}

TEST(PictureViewer, ShowsOnlyThePictureThatIsWanted)
{
    CircleApp app;
    const QString file = app.scratchPath("private.png");
    ASSERT_TRUE(Image::named("app_icon").pixels().save(file));
    app.server.hold("/pictures/photo/7");
    // The first address is a readable image on the disk, so a viewer that opened local paths would
    // show it instead of the placeholder. The index of -4 lies before the list and is taken as the
    // first picture.
    auto *viewer = app.open<KNSSQPicWatchController>([&](auto &screen) {
        screen.message->dataUrl = QStringList{file, app.school.photoUrl(7), app.desk.pictureUrl(1)}.join("<>");
        screen.choiceIndex = -4;
    });
    EXPECT_EQ(viewer->image->image().name(), "tp");
    EXPECT_TRUE(app.lacks("(1/3)")) << "a post without text has no caption";
    app.press(Qt::Key_Right);
    app.press(Qt::Key_Right);
    // The second picture arrives only now, when the viewer has already moved on to the third. Its
    // late answer must not replace what is shown.
    app.server.release("/pictures/photo/7");
    app.settle();
    EXPECT_EQ(viewer->image->image().size(), QSizeF(1200, 900));
}

TEST(PictureViewer, TurnedToAPictureOnItsWayShowsThatItComesAndNeverThePictureBefore)
{
    CircleApp app;
    app.publishPictures(3);
    app.openFeed();
    app.tap("图片1");
    SSQLensView *lens = app.top<KNSSQPicWatchController>()->image;
    ASSERT_TRUE(lens->image());
    EXPECT_THAT(app.visible<Spinner>(), IsEmpty());

    app.server.hold("/circle/picture");
    for (const char *caption : {"(2/3)", "(3/3)"}) {
        app.press(Qt::Key_Right);
        EXPECT_TRUE(app.shows(caption));
        EXPECT_FALSE(lens->image()) << "a picture before, under the caption " << caption;
        EXPECT_THAT(app.visible<Spinner>(), ElementsAre(lens->findChild<Spinner *>()));
    }
    app.server.release("/circle/picture");
    app.settle();
    // JPEG loses detail, so the expected picture is encoded and decoded as well. Both sides are
    // then brought to one pixel format, since images of different formats do not compare equal.
    const QImage third = QImage::fromData(sandbox::Pictures::encode(sandbox::Pictures::photo(2, {1200, 900}), "JPEG"));
    EXPECT_EQ(lens->image().pixels().convertToFormat(QImage::Format_RGB32),
              third.convertToFormat(QImage::Format_RGB32));
    EXPECT_THAT(app.visible<Spinner>(), IsEmpty());

    app.server.fail("/circle/picture");
    // The second picture was left before its answer came, so going back needs the server again,
    // which now fails. The spinner must go even though no picture arrives.
    app.press(Qt::Key_Left);
    EXPECT_EQ(lens->image().name(), "tp") << "a picture that never comes";
    EXPECT_THAT(app.visible<Spinner>(), IsEmpty());
}

TEST(PictureViewer, AZoomedPictureIsMovedUntilTheZoomComesBackToOne)
{
    CircleApp app;
    app.publishPictures(2);
    app.openFeed();
    app.tap("图片1");
    SSQLensView *lens = app.top<KNSSQPicWatchController>()->image;
    pinch(app, 1);
    app.drag({300, 300}, {50, 300});
    EXPECT_EQ(lens->lensRect(), QRectF(200, 0, 300, 436.8));
    for (int times = 0; times < 4; ++times)
        app.drag({300, 300}, {50, 300});
    // The lens is 300 wide, so at 900 its right edge meets the picture's width of 1200, and
    // further drags move nothing. While zoomed, a drag does not turn to the next picture.
    EXPECT_EQ(lens->lensRect().x(), 900);
    EXPECT_TRUE(app.shows("(1/2)"));

    pinch(app, 20);
    // Scale is held between 0.1 and 10, however many steps are pinched.
    EXPECT_EQ(lens->scale(), 10);
    pinch(app, -11);
    EXPECT_EQ(lens->scale(), 1);
    pinch(app, -20);
    EXPECT_EQ(lens->scale(), 0.1);
    lens->scaleTo(9.95);
    app.drag({300, 300}, {150, 300});
    EXPECT_TRUE(app.shows("(2/2)"));
}

TEST(PictureViewer, LikesUnderTheUsersNameAlsoFromTheDetailPage)
{
    CircleApp app;
    app.publishPictures(1);
    app.openDetail("看图");
    app.tap("图片1");
    app.tap("点赞");
    EXPECT_TRUE(app.shows("点赞成功！"));
    EXPECT_THAT(app.rows("SELECT sendername FROM ssqmessagezan"), ElementsAre("王晓敏"));
    app.tap("OK");

    app.server.hold("deletePraise");
    app.tap("取消");
    app.tap("取消");
    // The viewer is left with the request still open. The answer must nevertheless be told and
    // stored, and the second tap must not have sent another request.
    app.tap("返回");
    app.server.release("deletePraise");
    app.settle();
    EXPECT_TRUE(app.shows("取消赞成功！"));
    EXPECT_EQ(app.server.count("deletePraise"), 1);
    EXPECT_THAT(app.rows("SELECT zannum, iszan FROM ssqmessage"), ElementsAre("0|0"));
}

TEST(PictureViewer, ALikeThatIsAnsweredAfterLeavingCountsInTheFeed)
{
    CircleApp app;
    app.publishPictures(1);
    app.openFeed();
    app.tap("图片1");
    app.server.hold("saveGoodNum");
    app.tap("点赞");
    app.tap("返回");
    app.server.release("saveGoodNum");
    app.settle();
    app.tap("OK");

    // The feed offers 取消 only if the late answer reached its post, so this tap also proves that
    // the like was counted.
    app.choose(101, "取消");
    EXPECT_EQ(app.server.count("saveGoodNum"), 1);
    EXPECT_THAT(app.rows("SELECT zannum, iszan FROM ssqmessage"), ElementsAre("0|0"));
}

TEST_F(CircleVideo, PlaysInItsRowOneAtATimeUntilItEnds)
{
    publish("");
    publish("一行");
    app.openFeed();
    app.wheel(10);
    app.tap(app.row(102)->postView->videoBtn);
    ASSERT_TRUE(plays(app));
    VideoView *player = app.row(102)->postView->moviePlayer;
    EXPECT_EQ(player->geometry(), QRect(87, 76, 200, 150));
    // Grabs the window rather than reading the player's frame, so that it proves the clip is
    // painted where the user sees it. The row's 200 by 150 has the shape of 480 by 360, which
    // leaves no bars at this point.
    const QRgb painted = app.window().grab().toImage().pixel(player->mapTo(&app.window(), QPoint(100, 10)));
    EXPECT_GT(qBlue(painted), 150) << "the sky of the clip";

    app.tap(app.row(101)->postView->videoBtn);
    ASSERT_TRUE(plays(app));
    // Starting the second clip has stopped the first; the wait below then lets the second run to
    // its own end.
    EXPECT_TRUE(player->isHidden());
    EXPECT_TRUE(stops());
}

TEST_F(CircleVideo, HasControlsAndStopsWhenARowLeaves)
{
    app.publishTexts(8);
    publish("视频");
    app.openFeed();
    app.tap("播放视频");
    ASSERT_TRUE(plays(app));
    // Paused here, the clip cannot run out during the steps that follow, so a player that vanishes
    // was stopped by them.
    app.tap("暂停");
    app.tap("播放进度");
    EXPECT_TRUE(waitFor([&] { return app.texts().contains("0:01") || app.texts().contains("0:02"); }));
    app.tap("全屏");
    EXPECT_EQ(app.find("播放")->parentWidget()->width(), app.window().width());
    EXPECT_EQ(app.top<KNSSQMainController>()->currentPost->ssqMsgId, 109);
    // Escape closes just the full-screen overlay; the player goes on in its row.
    app.press(Qt::Key_Escape);
    EXPECT_FALSE(app.window().topOverlay());
    app.choose(109, "点赞");
    EXPECT_TRUE(app.find("播放")) << "the same post keeps its player";

    VideoView *player = app.row(109)->postView->moviePlayer;
    app.wheel(3);
    EXPECT_TRUE(player->isHidden());
}

TEST_F(CircleVideo, StopsWhenItsScreenGoesOrItsRowShowsAnotherPost)
{
    publish("视频");
    app.openFeed();
    // Pausing rules out that the clip simply ended before the check. The assertion leaves only
    // this lambda, not the test.
    const auto startAndPause = [&] {
        app.tap("播放视频");
        ASSERT_TRUE(plays(app));
        app.tap("暂停");
    };
    startAndPause();
    publish("新的");
    app.press(Qt::Key_F5);
    // Post 102 has taken the top of the list, so the row that played 101 now shows another post.
    EXPECT_THAT(app.visible<VideoView>(), IsEmpty());

    startAndPause();
    VideoView *player = app.row(102)->postView->moviePlayer;
    app.tap("李建国的头像");
    EXPECT_TRUE(player->frame().isNull());
    app.tap("新的");
    startAndPause();
    app.tap("全屏");
    // Nothing is checked after this: the test passes if the app can be torn down and started again
    // with a full-screen player open.
    app.restart();
}

TEST_F(CircleVideo, APlayerThatStopsWhileItsClipLoadsStartsNothing)
{
    publish("视频");
    app.openFeed();
    app.server.hold("/circle/clip.mp4");
    app.tap("播放视频");
    ASSERT_EQ(app.visible<VideoView>().size(), 1);
    VideoView *player = app.visible<VideoView>().first();
    app.tap("李建国的头像");
    // The clip arrives when its player is already stopped; it must neither appear nor decode a
    // frame.
    app.server.release("/circle/clip.mp4");
    app.settle();
    EXPECT_TRUE(player->isHidden());
    EXPECT_TRUE(player->frame().isNull());

    app.press(Qt::Key_Escape);
    app.tap("播放视频");
    EXPECT_TRUE(plays(app)) << "the next tap loads the clip anew";
}

TEST_F(CircleVideo, TheViewerRepeatsWithoutControls)
{
    publish("视频");
    app.openFeed();
    app.tap("点赞或评论");
    app.top<KNSSQMainController>()->toShowVideo();
    ASSERT_TRUE(plays(app));
    EXPECT_TRUE(app.shows("  视频"));
    EXPECT_TRUE(app.lacks("0:0"));

    // The clip pans, so a picture comes again only in a second round.
    const VideoView *player = app.top<KNSSQVideoWatchController>()->moviePlayer;
    QSet<size_t> seen;
    size_t last = 0;
    EXPECT_TRUE(waitFor(
        [&] {
            const size_t now = qHashBits(player->frame().constBits(), size_t(player->frame().sizeInBytes()));
            // True for a picture that differs from the one polled just before and was yet seen
            // earlier. Polling A, A, B, A gives true at the last A: the repeated A at the start
            // equals its predecessor and does not count.
            const bool again = std::exchange(last, now) != now && seen.contains(now);
            seen.insert(now);
            return again;
        },
        60'000));
    EXPECT_FALSE(player->frame().isNull());
    app.tap("点赞");
    app.tap("OK");
    EXPECT_TRUE(app.find("取消"));
}

namespace {

/// The stretch of a line of the picture, from `from` on by `step`, that is not black, as long as the picture is gray
/// and one end of it white.
int pictureRun(const QImage &picture, QPoint from, QPoint step)
{
    int run = 0;
    // Counts every bright pixel up to the edge instead of stopping at the first dark one, so the
    // line must not cross controls or other bright things.
    for (QPoint at = from; picture.rect().contains(at); at += step)
        run += qGray(picture.pixel(at)) > 40 ? 1 : 0;
    return run;
}

} // namespace

// A clip recorded on a phone held upright is stored on its side, with a matrix that turns it a quarter clockwise. It
// plays upright, at its turned shape, in its row and at full screen: taller than wide, between bars beside it, with
// what was stored at the top left at the top right.
TEST_F(CircleVideo, RecordedOnAPhoneHeldUprightPlaysUpright)
{
    const QString stored = app.scratchPath("stored.mp4"), upright = app.scratchPath("upright.mp4");
    // The first run encodes the picture lying on its side, 400 by 160 with a white block at the
    // top left. The second copies the stream unchanged and adds only the rotation, so the player
    // has to turn it. The commands are split at spaces.
    for (const QString &arguments :
         {"-f lavfi -i color=c=gray:size=400x160:rate=20,drawbox=w=80:h=40:color=white:t=fill -t 2 -c:v libx264 "
          "-preset veryfast -pix_fmt yuv420p " +
              stored,
          "-i " + stored + " -c copy -metadata:s:v:0 rotate=270 -movflags +faststart " + upright}) {
        QProcess ffmpeg;
        ffmpeg.startCommand("ffmpeg -nostdin -y -loglevel error " + arguments);
        ASSERT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << arguments.toStdString();
    }
    QFile file(upright);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    app.publish({.kind = "2", .text = "竖拍", .webUrl = app.desk.serveClip("upright.mp4", file.readAll())});
    app.openFeed();
    app.tap("播放视频");
    VideoView *player = app.row(101)->postView->moviePlayer;
    ASSERT_TRUE(waitFor([&] { return !player->frame().isNull(); }, 60'000));
    // Width and height have changed places: 400 by 160 as stored gives 160 by 400 as shown.
    EXPECT_EQ(player->frame().size(), QSize(160, 400));
    app.tap("暂停");
    app.screenshot("upright-clip-in-its-row");
    // At 150 high the width is 150 * 160 / 400 = 60.
    const QImage row = player->grab().toImage();
    // Above the controls.
    EXPECT_EQ(pictureRun(row, {0, 50}, {1, 0}), 60) << "as wide as 160 by 400 shows 150 high";

    app.tap("全屏");
    app.screenshot("upright-clip-at-full-screen");
    const QImage window = app.window().grab().toImage();
    // Measured from the middle to the right, so this is half the picture's width. For a window 600
    // high it would be 600 * 160 / 400 / 2 = 120.
    const int middle = window.width() / 2, half = pictureRun(window, {middle, 100}, {1, 0});
    EXPECT_NEAR(half, window.height() * 160.0 / 400 / 2, 2) << "half as wide as 160 by 400 shows the window high";
    EXPECT_EQ(pictureRun(window, {middle, 0}, {0, 1}), window.height());
    // Four pixels beyond the edge, so that a softened border does not count as picture.
    EXPECT_EQ(qGray(window.pixel(middle - half - 4, 100)), 0) << "a bar on the left";
    EXPECT_EQ(qGray(window.pixel(middle + half + 4, 100)), 0) << "a bar on the right";
    EXPECT_GT(qGray(window.pixel(middle + half - 10, 10)), 200) << "the block at the top right";
    EXPECT_LT(qGray(window.pixel(middle - half + 10, 10)), 200);
}

TEST_F(CircleVideo, EachScreenSaysWhenAnAddressCannotBePlayed)
{
    app.publish({.kind = "2", .text = "本地", .webUrl = "file:///etc/passwd"});
    app.openFeed();
    app.tap("播放视频");
    // Compares whole texts, so the detail page's message, which ends in an exclamation mark, would
    // not satisfy it.
    EXPECT_THAT(app.texts(), testing::Contains("无法播放视频"));
    app.tap("李建国的头像");
    app.tap("本地");
    app.tap("播放视频");
    EXPECT_TRUE(app.shows("无法播放视频！"));
    app.open<KNSSQVideoWatchController>();
    EXPECT_TRUE(app.shows("视频出现异常"));
}

TEST_F(CircleVideo, APlayerThatFailsUncoversItsButton)
{
    app.publish({.kind = "2", .webUrl = app.school.url("/missing.mp4")});
    app.openFeed();
    app.tap("播放视频");
    EXPECT_TRUE(stops());
    // The address was really asked for, so the player failed on the answer and not on the form of
    // the address.
    EXPECT_GT(app.server.count("missing.mp4"), 0);
}

TEST_F(CircleVideo, ReadsItsClipInRangesAndStopsTheDownloadWithTheVideo)
{
    // Slow enough that the clip is still on its way when the teacher leaves.
    const QByteArray clip = app.desk.clipBytes();
    publish("视频");
    const QString address = app.desk.serveClip("slow.mp4", clip, 4'000);
    app.desk.change(app.desk.posts().last().id, [&](CircleApp::Post &post) { post.webUrl = address; });
    app.openFeed();
    app.tap("播放视频");
    EXPECT_TRUE(waitFor([&] { return app.desk.traffic->written > 0; }));
    EXPECT_EQ(app.server.requests("slow.mp4").first().headers.value("range"), "bytes=0-");
    app.tap("返回");
    EXPECT_TRUE(waitFor([&] { return app.desk.traffic->sending == 0; }));
    // Together with the wait above, this shows that the connection was dropped on leaving and not
    // because the clip was complete.
    EXPECT_LT(app.desk.traffic->written, clip.size() / 2);
}

TEST_F(CircleVideo, WithoutRangesTheClipGoesToATemporaryFileThatGoesWithIt)
{
    // Contains this process's id, so files of test programs running at the same time are not
    // counted.
    const QString ours = "norved-clip-" + QString::number(QCoreApplication::applicationPid()) + "-*";
    publish("视频");
    const QString address = app.desk.serveClip("whole.mp4", app.desk.clipBytes(), 0, false);
    app.desk.change(app.desk.posts().last().id, [&](CircleApp::Post &post) { post.webUrl = address; });
    app.openFeed();
    app.tap("播放视频");
    ASSERT_TRUE(plays(app));
    // Where the system can, the file has no name at all, and goes with the process.
    EXPECT_LE(QDir::temp().entryList({ours}).size(), 1);
    app.tap("返回");
    EXPECT_THAT(QDir::temp().entryList({ours}), IsEmpty());
}

TEST_F(CircleVideo, AClipThatBreaksOffSaysSo)
{
    const QByteArray clip = app.desk.clipBytes();
    publish("视频");
    // Only half of the bytes are served, and without ranges, so the client cannot ask for the
    // rest.
    const QString address = app.desk.serveClip("broken.mp4", clip.left(clip.size() / 2), 0, false);
    app.desk.change(app.desk.posts().last().id, [&](CircleApp::Post &post) { post.webUrl = address; });
    app.openFeed();
    app.tap("播放视频");
    EXPECT_TRUE(stops());
    EXPECT_TRUE(app.shows("无法播放视频"));
}

TEST_F(CircleVideo, AClipWhoseDemuxerFailsAsItStartsSaysSo)
{
    armFailingDemuxer();
    publish("视频");
    app.openFeed();
    app.tap("播放视频");
    EXPECT_TRUE(stops());
    EXPECT_TRUE(app.shows("无法播放视频"));
    // The hook clears the flag when it strikes. If it were still set, the failure would have
    // another cause, and the next demuxer of a later test would fail.
    EXPECT_FALSE(demuxerFails) << "no demuxer was plugged in";
}

namespace {

/// A clip of some 15 MB in sixteen seconds, more than the window that the client holds ahead, the player's own buffers
/// and those on the way hold together, served in ranges at a megabyte a second, so that Qt takes its bytes in
/// slowly enough to tell of them after the client has paused the stream. Paused in the feed, the clip is read no
/// further, and its connection stands still; the school holds such a connection open until a test lets it close it.
class LargeClip : public CircleVideo {
protected:
    LargeClip()
    {
        const QString path = app.scratchPath("large.mp4");
        QProcess encoder;
        encoder.startCommand("ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=480x360:rate=20,noise=alls="
                             "100:allf=t -t 16 -c:v libx264 -preset ultrafast -b:v 8M -maxrate 8M -bufsize 2M "
                             "-pix_fmt yuv420p -movflags +faststart " +
                             path);
        QFile file(path);
        // An assertion that returns cannot be used in a constructor, so failures are only recorded
        // here. The order matters: the file is opened after the encoder has ended.
        EXPECT_TRUE(encoder.waitForFinished(60'000) && encoder.exitCode() == 0 && file.open(QIODevice::ReadOnly));
        clip = file.readAll();
        publish("视频");
        const QString address = app.desk.serveClip("large.mp4", clip, 1024 * 1024);
        app.desk.change(app.desk.posts().last().id, [&](CircleApp::Post &post) { post.webUrl = address; });
        // Must be set before anything plays, or the school could close the paused connection on
        // its own.
        app.desk.traffic->closesStanding = false;
    }

    /// Until the school sends nothing more.
    void playAndPause()
    {
        app.openFeed();
        app.tap("播放视频");
        ASSERT_TRUE(plays(app));
        app.tap("暂停");
        ASSERT_TRUE(waitFor([&] { return app.desk.traffic->standing == 1; }, 60'000));
        ASSERT_LT(app.desk.traffic->written, clip.size()) << "the clip came whole before the pause";
        // Marks where the requests before the pause end; rangesAfterThePause lists what comes
        // behind this mark.
        askedBeforePlay = int(app.server.requests("large.mp4").size());
    }
    /// The school closes the connection that stands still; gives the first byte that it did not send.
    qint64 schoolCloses()
    {
        app.desk.traffic->closesStanding = true;
        EXPECT_TRUE(waitFor([&] { return app.desk.traffic->standing == 0; }, 60'000));
        // Read only after no connection stands still any longer, because the closing is what sets
        // it.
        return app.desk.traffic->closedAt;
    }
    /// The ranges asked for since the pause.
    QStringList rangesAfterThePause() const
    {
        QStringList asked;
        for (const sandbox::Request &request : app.server.requests("large.mp4").sliced(askedBeforePlay))
            asked << request.headers.value("range");
        return asked;
    }

    QByteArray clip;
    int askedBeforePlay = 0;
};

enum class AfterThePause { ClockMovesOn, SchoolCloses, PlayAtOnce };

struct PausedClipCase {
    const char *name;
    AfterThePause then;
};

// The fixture already derives from testing::Test, so it takes just the parameter interface;
// TestWithParam would bring in a second Test base.
class PausedClip : public LargeClip, public testing::WithParamInterface<PausedClipCase> {};

} // namespace

TEST_P(PausedClip, PlaysOnToItsEnd)
{
    playAndPause();
    qint64 closedAt = 0;
    if (GetParam().then == AfterThePause::ClockMovesOn)
        Clock::sharedInstance().advance(61'000);
    else if (GetParam().then == AfterThePause::SchoolCloses)
        closedAt = schoolCloses();
    app.tap("播放");
    EXPECT_TRUE(stops());
    EXPECT_TRUE(app.lacks("无法播放视频"));
    EXPECT_FALSE(app.logged("broke off"));
    if (GetParam().then == AfterThePause::SchoolCloses) {
        // Qt drops what it had taken of a connection that breaks, and the client reads on from what it lacks: within
        // Qt's buffer of where the school stopped, and well beyond the window that it held.
        ASSERT_EQ(rangesAfterThePause().size(), 1);
        const QString range = rangesAfterThePause().first();
        EXPECT_TRUE(range.startsWith("bytes=") && range.endsWith('-')) << range.toStdString();
        // Cuts "bytes=" and the final dash away: "bytes=5000000-" gives 5000000.
        const qint64 from = range.sliced(6).chopped(1).toLongLong();
        EXPECT_GT(from, closedAt - 1024 * 1024);
        // closedAt is the first byte not sent, so it is itself a valid start. A later one would
        // leave a gap in the clip.
        EXPECT_LE(from, closedAt);
    } else
        EXPECT_EQ(rangesAfterThePause(), QStringList()) << "the paused stream was given up";
}

INSTANTIATE_TEST_SUITE_P(After, PausedClip,
                         testing::Values(PausedClipCase{"AMinute", AfterThePause::ClockMovesOn},
                                         PausedClipCase{"TheSchoolClosesTheConnection", AfterThePause::SchoolCloses},
                                         PausedClipCase{"NoTimeAtAll", AfterThePause::PlayAtOnce}),
                         [](const auto &each) { return std::string(each.param.name); });

namespace {

struct ReadingOnCase {
    const char *name;
    /// Whether the school never answers the range that reads on, rather than refusing it.
    bool neverAnswers;
};

class ReadingOn : public LargeClip, public testing::WithParamInterface<ReadingOnCase> {};

} // namespace

// A range that reads on and brings nothing ends the clip, and the school gets no more requests for it.
TEST_P(ReadingOn, ThatBringsNothingEndsTheClipOnce)
{
    playAndPause();
    // The answer is prepared before the connection closes, so the request that reads on cannot
    // slip through and be served normally.
    if (GetParam().neverAnswers)
        app.server.hold("large.mp4");
    else
        app.server.replace("large.mp4", sandbox::Reply::html("<h1>Gone</h1>", 404));
    schoolCloses();
    app.tap("播放");
    if (GetParam().neverAnswers) {
        // The request has to be waiting before the clock moves, since time that passes earlier
        // does not count against it.
        ASSERT_TRUE(waitFor([&] { return app.server.heldCount() == 1; }, 60'000));
        Clock::sharedInstance().advance(60'000);
    }
    EXPECT_TRUE(stops());
    EXPECT_EQ(app.texts().count("无法播放视频"), 1);
    EXPECT_TRUE(app.logged("broke off"));
    // Gives a further request half a second to turn up; running out of time is the expected
    // result.
    EXPECT_FALSE(waitFor([&] { return rangesAfterThePause().size() > 1; }, 500));
    EXPECT_EQ(rangesAfterThePause().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(When, ReadingOn,
                         testing::Values(ReadingOnCase{"Refused", false}, ReadingOnCase{"NeverAnswered", true}),
                         [](const auto &each) { return std::string(each.param.name); });

TEST(ClipSource, RemovesOnlyTheFilesOfProcessesThatHaveEnded)
{
    const QDir temporary = QDir::temp();
    // The first id lies above 4194304, the highest limit Linux allows for process ids, so no
    // running process can have it. The second belongs to the parent, which is alive while the test
    // runs.
    const QStringList names = {"norved-clip-4194399-gone", "norved-clip-" + QString::number(getppid()) + "-running"};
    for (const QString &name : names) {
        QFile file(temporary.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ClipSource::removeLeftovers();
    EXPECT_FALSE(temporary.exists(names[0]));
    EXPECT_TRUE(temporary.exists(names[1]));
    QFile::remove(temporary.filePath(names[1]));
}
