#include "Bench.h"
#include "Controllers/CircleController/KNSSQMainController.h"
#include "Controllers/CircleController/SSQMainCell.h"
#include "Ui/ClipSource.h"
#include "Ui/Plugins.h"
#include "sandbox/CircleDesk.h"
#include "support/TestApp.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr qint64 bytesPerSecond = 20 * 1024 * 1024;

void run(const QString &command)
{
    QProcess process;
    process.startCommand(command);
    EXPECT_TRUE(process.waitForFinished(120'000) && process.exitCode() == 0) << command.toStdString();
}

/// A feed with two video posts whose clips have one codec, resolution and bit rate and differ only in length: about
/// 1 MB and 100 MB, each with its index at the end. The school serves them from mapped files, so that they are not
/// this process's own memory.
class TwoClips {
public:
    static constexpr int copies = 100;

    TwoClips()
    {
        auto &desk = app_.school.desk<sandbox::CircleDesk>();
        desk.removeAll();
        const QString segment = app_.scratchPath("segment.mp4");
        run("ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=640x360:rate=25 -t 4 -c:v libx264 -preset "
            "veryfast -g 25 -b:v 2M -maxrate 2M -bufsize 2M -pix_fmt yuv420p " +
            segment);
        QFile list(app_.scratchPath("list.txt"));
        list.open(QIODevice::WriteOnly);
        for (int copy = 0; copy < copies; ++copy)
            list.write("file 'segment.mp4'\n");
        list.close();
        run("ffmpeg -nostdin -y -loglevel error -f concat -safe 0 -i " + list.fileName() + " -c copy " +
            app_.scratchPath("long.mp4"));
        shortUrl_ = serve("short", segment);
        longUrl_ = serve("long", app_.scratchPath("long.mp4"));
        desk.publish({.senderId = "1002", .kind = "2", .text = "长", .webUrl = longUrl_});
        desk.publish({.senderId = "1002", .kind = "2", .text = "短", .webUrl = shortUrl_});
        app_.signIn();
        feed_ = app_.open<KNSSQMainController>();
    }

    qint64 longSize() const { return files_.back()->size(); }
    sandbox::Traffic &traffic() { return *app_.school.desk<sandbox::CircleDesk>().traffic; }
    TestApp &app() { return app_; }

    /// Starts the clip of that length and waits for its first picture; the time from the tap, in milliseconds.
    double start(bool isLong)
    {
        VideoView *player = view(isLong);
        const double millis = millisOf([&] {
            app_.tap(button(isLong));
            EXPECT_TRUE(waitFor([&] { return !player->frame().isNull(); }, 60'000));
        });
        return millis;
    }
    /// Plays on for that long.
    void play(int millis)
    {
        const QDeadlineTimer deadline(millis);
        waitFor([&] { return deadline.hasExpired(); }, millis + 1000);
    }
    void stop(bool isLong) { view(isLong)->stop(); }

private:
    QString serve(const QString &name, const QString &path)
    {
        auto file = std::make_unique<QFile>(path);
        EXPECT_TRUE(file->open(QIODevice::ReadOnly));
        const uchar *mapped = file->map(0, file->size());
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), file->size());
        files_.push_back(std::move(file));
        return app_.school.desk<sandbox::CircleDesk>().serveClip(name + ".mp4", bytes, bytesPerSecond);
    }
    SSQMainCell *cell(bool isLong)
    {
        // The newest first: the short clip, then the long one.
        const IndexPath path{1, isLong ? 1 : 0};
        if (feed_->tableView()->visibleRows().value(0) != path) {
            feed_->tableView()->scrollToRow(path, TableView::Position::Top);
            app_.settle();
        }
        return static_cast<SSQMainCell *>(feed_->tableView()->visibleCell(path));
    }
    QWidget *button(bool isLong) { return cell(isLong)->postView->videoBtn; }
    VideoView *view(bool isLong) { return cell(isLong)->postView->moviePlayer; }

    TestApp app_;
    KNSSQMainController *feed_ = nullptr;
    QString shortUrl_, longUrl_;
    std::vector<std::unique_ptr<QFile>> files_;
};

/// Eighty seconds of the bench's video with a key frame every two seconds, as phones record it, paused in the engine.
class KeyFramesApart {
public:
    static constexpr qint64 keyMillis = 2000;

    KeyFramesApart()
    {
        const QString path = app_.scratchPath("keys.mp4");
        run("ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=640x360:rate=25 -t 80 -c:v libx264 -preset "
            "veryfast -g 50 -keyint_min 50 -sc_threshold 0 -b:v 2M -maxrate 2M -bufsize 2M -pix_fmt yuv420p "
            "-movflags +faststart " +
            path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString url =
            app_.school.desk<sandbox::CircleDesk>().serveClip("keys.mp4", file.readAll(), bytesPerSecond);
        bool ready = false;
        source_ = std::make_unique<ClipSource>(url, ClipSource::Events{.ready = [&] { ready = true; },
                                                                       .failed = [] { ADD_FAILURE() << "clip failed"; },
                                                                       .waiting = [](bool) {}});
        EXPECT_TRUE(waitFor([&] { return ready; }, 60'000));
        auto *create = Plugins::function<CreateVideoEngine>("media", "norvedCreateVideoEngine");
        engine_.reset(create(source_.get(), false,
                             {[this](const QImage &) {
                                  ++shown_;
                                  shownAt_ = engine_->position();
                              },
                              [] {}, [](bool) {}}));
        engine_->pause();
        EXPECT_TRUE(waitFor([&] { return shown_ > 0; }, 60'000));
    }

    /// From an exact seek until a picture shows where it was asked, in milliseconds.
    double seek(qint64 millis)
    {
        const int before = shown_;
        return millisOf([&] {
            engine_->seek(millis, VideoEngine::Seek::Exact);
            EXPECT_TRUE(waitFor([&] { return shown_ > before && shownAt_ >= millis; }, 60'000));
        });
    }

private:
    TestApp app_;
    std::unique_ptr<ClipSource> source_;
    std::unique_ptr<VideoEngine> engine_;
    int shown_ = 0;
    qint64 shownAt_ = 0;
};

/// Three seconds of 1080p at sixty pictures a second, as a phone held upright stores them: on their side, with a matrix
/// that turns them a quarter; and the same clip without the matrix. Each is played through the engine to its end.
class UprightClips {
public:
    UprightClips()
    {
        const QString stored = app_.scratchPath("stored.mp4"), turned = app_.scratchPath("turned.mp4");
        run("ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=1920x1080:rate=60 -t 3 -c:v libx264 -preset "
            "veryfast -g 60 -b:v 12M -maxrate 12M -bufsize 12M -pix_fmt yuv420p -movflags +faststart " +
            stored);
        run("ffmpeg -nostdin -y -loglevel error -i " + stored + " -c copy -metadata:s:v:0 rotate=270 " + turned);
        for (const QString &path : {stored, turned}) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            urls_ << app_.school.desk<sandbox::CircleDesk>().serveClip(QFileInfo(path).fileName(), file.readAll(),
                                                                       bytesPerSecond);
        }
    }

    /// From the first picture to the end, in milliseconds.
    double play(bool isTurned)
    {
        bool ready = false, finished = false;
        ClipSource source(urls_[isTurned ? 1 : 0], ClipSource::Events{.ready = [&] { ready = true; },
                                                                      .failed = [] { ADD_FAILURE() << "clip failed"; },
                                                                      .waiting = [](bool) {}});
        EXPECT_TRUE(waitFor([&] { return ready; }, 60'000));
        auto *create = Plugins::function<CreateVideoEngine>("media", "norvedCreateVideoEngine");
        QElapsedTimer sinceFirst;
        const std::unique_ptr<VideoEngine> engine(create(&source, false,
                                                         {[&](const QImage &picture) {
                                                              EXPECT_EQ(picture.height(), isTurned ? 1920 : 1080);
                                                              if (!sinceFirst.isValid())
                                                                  sinceFirst.start();
                                                          },
                                                          [] {}, [&](bool) { finished = true; }}));
        engine->play();
        EXPECT_TRUE(waitFor([&] { return finished; }, 60'000));
        return double(sinceFirst.nsecsElapsed()) / 1e6;
    }

private:
    TestApp app_;
    QStringList urls_;
};

const Figure videoStart("video-start", 1.5, [] {
    TwoClips clips;
    return interleaved(
        9,
        [&] {
            const double millis = clips.start(true);
            clips.stop(true);
            return millis;
        },
        [&] {
            const double millis = clips.start(false);
            clips.stop(false);
            return millis;
        });
});

const Figure videoMemory(
    "video-memory", 1.2,
    [] {
        TwoClips clips;
        const auto playing = [&](bool isLong) {
            clips.start(isLong);
            clips.play(1500);
            const double megabytes = ownMegabytes();
            clips.stop(isLong);
            return megabytes;
        };
        // Each once first, so that neither side pays for loading the engine.
        playing(false);
        playing(true);
        return interleaved(
            5, [&] { return playing(true); }, [&] { return playing(false); }, "MB");
    },
    3);

const Figure videoStop("video-stop", 0.2, [] {
    TwoClips clips;
    clips.start(true);
    clips.play(1000);
    clips.stop(true);
    waitFor([&] { return clips.traffic().sending == 0; }, 10'000);
    return Measurement{double(clips.traffic().written) / 1e6, double(clips.longSize()) / 1e6, "MB"};
});

// A video played and left keeps nothing: once thirty plays have warmed the process up, what it holds after each of
// thirty more has stopped, free memory that the allocator keeps included, grows a play by less than a thousandth of
// what one play holds while it plays, some 50 KB. Against a play's own memory, since what a play leaves behind, in its
// buffers or in the heaps of its threads, grows with it, and with the machine's cores as it does. Over the first plays
// what the process holds still settles, by megabytes up or down on a busy machine, which would hide a leak of a hundred
// kilobytes a play. The slope over all thirty, not the first and the last, so that the few pages that come and go do
// not decide it.
const Figure videoReplay(
    "video-replay", 0.001,
    [] {
        TwoClips clips;
        std::vector<double> left, held;
        const auto playAndLeave = [&] {
            clips.start(true);
            clips.play(1000);
            const double playing = keptMegabytes();
            clips.stop(true);
            // Once the replies that the stop cancelled have gone.
            waitFor([&] { return clips.traffic().sending == 0; }, 10'000);
            clips.app().settle();
            // Nor what the harness keeps of each play: the school's record of its requests, and the log.
            clips.app().server.forgetRequests();
            clips.app().log.clear();
            left.push_back(keptMegabytes());
            held.push_back(playing - left.back());
        };
        constexpr int warmUp = 30, plays = 30;
        for (int play = 0; play < warmUp + plays; ++play)
            playAndLeave();
        left.erase(left.begin(), left.begin() + warmUp);
        double meanLeft = 0;
        for (const double megabytes : left)
            meanLeft += megabytes / plays;
        double covariance = 0, variance = 0;
        for (int play = 0; play < plays; ++play) {
            const double fromMiddle = play - (plays - 1) / 2.0;
            covariance += fromMiddle * (left[size_t(play)] - meanLeft);
            variance += fromMiddle * fromMiddle;
        }
        std::ranges::sort(held);
        return Measurement{covariance / variance, held[held.size() / 2], "MB",
                           QString(" (%1 MB to %2 MB)").arg(left.front(), 0, 'f', 1).arg(left.back(), 0, 'f', 1)};
    },
    3);

// A seek between two key frames decodes from the one before it: to the last frame before the next, against onto a
// key frame, each in a stretch of the clip of its own.
const Figure videoSeek("video-seek", 6, [] {
    KeyFramesApart clip;
    qint64 stretch = 0;
    return interleaved(
        9, [&] { return clip.seek(++stretch * 2 * KeyFramesApart::keyMillis - 40); },
        [&] { return clip.seek(++stretch * 2 * KeyFramesApart::keyMillis); });
});

// A clip that a phone recorded upright plays at its rate, each of its pictures turned: 1080p at sixty a second, played
// to its end, against the same clip played as it is stored.
const Figure videoUpright("video-upright", 1.1, [] {
    UprightClips clips;
    return interleaved(
        5, [&] { return clips.play(true); }, [&] { return clips.play(false); });
});

} // namespace
