#include "CircleApp.h"
#include "Controllers/CircleController/KNSSQPicWatchController.h"
#include "Controllers/CircleController/KNSSQVideoWatchController.h"
#include "Ui/ClipSource.h"
#include "Ui/Overlay.h"

#include <QCoreApplication>
#include <QDir>
#include <atomic>
#include <gst/gst.h>
#include <mutex>
#include <unistd.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct FailingDemuxer {
    GstTracer parent;
};

struct FailingDemuxerClass {
    GstTracerClass parent;
};

G_DEFINE_TYPE(FailingDemuxer, failing_demuxer, GST_TYPE_TRACER)

void failing_demuxer_class_init(FailingDemuxerClass *) {}

void failing_demuxer_init(FailingDemuxer *) {}

std::atomic_bool demuxerFails = false;

/// Once armed, the next demuxer that decodebin plugs in fails as it starts, while decodebin still holds back its
/// errors: what a demuxer that reads a broken clip does now and then on a busy machine.
void failAsPluggedIn(GstTracer *, guint64, GstElement *element, GstMessage *message)
{
    GstState from = GST_STATE_VOID_PENDING, to = GST_STATE_VOID_PENDING;
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_STATE_CHANGED || GST_MESSAGE_SRC(message) != GST_OBJECT(element))
        return;
    gst_message_parse_state_changed(message, &from, &to, nullptr);
    GstElementFactory *factory = gst_element_get_factory(element);
    const gchar *kind = factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : nullptr;
    if (from != GST_STATE_READY || to != GST_STATE_PAUSED || !kind || !g_strrstr(kind, "Demuxer") ||
        !demuxerFails.exchange(false))
        return;
    GError *error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_DEMUX, "broken clip");
    gst_element_post_message(element, gst_message_new_error(GST_OBJECT(element), error, nullptr));
    g_error_free(error);
}

void armFailingDemuxer()
{
    static std::once_flag hooked;
    std::call_once(hooked, [] {
        gst_init(nullptr, nullptr);
        gst_tracing_register_hook(GST_TRACER(g_object_new(failing_demuxer_get_type(), nullptr)),
                                  "element-post-message-pre", G_CALLBACK(&failAsPluggedIn));
    });
    demuxerFails = true;
}

void pinch(CircleApp &app, int steps)
{
    app.wheel(-steps, {180, 330}, Qt::ControlModifier);
}

/// Waits until the one player on screen has shown two different pictures.
testing::AssertionResult plays(const CircleApp &app)
{
    QImage first;
    const bool moved = waitFor(
        [&] {
            const QList<VideoView *> players = app.visible<VideoView>();
            const QImage frame = players.size() == 1 ? players.first()->frame() : QImage();
            if (first.isNull())
                first = frame;
            return frame.size() == QSize(480, 360) && frame != first;
        },
        60'000);
    return moved ? testing::AssertionSuccess() : testing::AssertionFailure() << "no video is playing";
}

class CircleVideo : public testing::Test {
protected:
    void publish(const QString &text) { app.publish({.kind = "2", .text = text, .webUrl = app.desk.videoUrl()}); }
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
    EXPECT_TRUE(app.shows("(3/5)"));
    for (int times = 0; times < 3; ++times)
        app.press(Qt::Key_Right);
    EXPECT_TRUE(app.shows("(5/5)"));
}

TEST(PictureViewer, ShowsOnlyThePictureThatIsWanted)
{
    CircleApp app;
    const QString file = app.scratchPath("private.png");
    ASSERT_TRUE(Image::named("app_icon").pixels().save(file));
    app.server.hold("/pictures/photo/7");
    auto *viewer = app.open<KNSSQPicWatchController>([&](auto &screen) {
        screen.message->dataUrl = QStringList{file, app.school.photoUrl(7), app.desk.pictureUrl(1)}.join("<>");
        screen.choiceIndex = -4;
    });
    EXPECT_EQ(viewer->image->image().name(), "tp");
    EXPECT_TRUE(app.lacks("(1/3)")) << "a post without text has no caption";
    app.press(Qt::Key_Right);
    app.press(Qt::Key_Right);
    app.server.release("/pictures/photo/7");
    app.settle();
    EXPECT_EQ(viewer->image->image().size(), QSizeF(1200, 900));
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
    EXPECT_EQ(lens->lensRect().x(), 900);
    EXPECT_TRUE(app.shows("(1/2)"));

    pinch(app, 20);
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
    const QRgb painted = app.window().grab().toImage().pixel(player->mapTo(&app.window(), QPoint(100, 10)));
    EXPECT_GT(qBlue(painted), 150) << "the sky of the clip";

    app.tap(app.row(101)->postView->videoBtn);
    ASSERT_TRUE(plays(app));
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
    app.tap("暂停");
    app.tap("播放进度");
    EXPECT_TRUE(waitFor([&] { return app.texts().contains("0:01") || app.texts().contains("0:02"); }));
    app.tap("全屏");
    EXPECT_EQ(app.find("播放")->parentWidget()->width(), app.window().width());
    EXPECT_EQ(app.top<KNSSQMainController>()->currentPost->ssqMsgId, 109);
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
    const auto startAndPause = [&] {
        app.tap("播放视频");
        ASSERT_TRUE(plays(app));
        app.tap("暂停");
    };
    startAndPause();
    publish("新的");
    app.press(Qt::Key_F5);
    EXPECT_THAT(app.visible<VideoView>(), IsEmpty());

    startAndPause();
    VideoView *player = app.row(102)->postView->moviePlayer;
    app.tap("李建国的头像");
    EXPECT_TRUE(player->frame().isNull());
    app.tap("新的");
    startAndPause();
    app.tap("全屏");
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

TEST_F(CircleVideo, EachScreenSaysWhenAnAddressCannotBePlayed)
{
    app.publish({.kind = "2", .text = "本地", .webUrl = "file:///etc/passwd"});
    app.openFeed();
    app.tap("播放视频");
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
    EXPECT_LT(app.desk.traffic->written, clip.size() / 2);
}

TEST_F(CircleVideo, WithoutRangesTheClipGoesToATemporaryFileThatGoesWithIt)
{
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
    EXPECT_FALSE(demuxerFails) << "no demuxer was plugged in";
}

TEST(ClipSource, RemovesOnlyTheFilesOfProcessesThatHaveEnded)
{
    const QDir temporary = QDir::temp();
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
