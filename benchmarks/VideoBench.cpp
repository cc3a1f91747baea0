#include "Bench.h"
#include "Controllers/CircleController/KNSSQMainController.h"
#include "Controllers/CircleController/SSQMainCell.h"
#include "Platform/Http.h"
#include "Ui/ClipSource.h"
#include "Ui/Plugins.h"
#include "sandbox/CircleDesk.h"
#include "support/TestApp.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr qint64 bytesPerSecond = 20 * 1024 * 1024;

void run(const QString &command)
{
    QProcess process;
    process.startCommand(command);
    EXPECT_TRUE(process.waitForFinished(120'000) && process.exitCode() == 0) << command.toStdString();
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Two video posts whose clips have one codec, resolution and bit rate and differ only in length: about 1 MB and
/// 100 MB, each with its index at the end. The school serves them from mapped files, so that they are not its
/// process's own memory.
class TwoPosts {
public:
    static constexpr int copies = 100;

    TwoPosts(sandbox::School &school, const QDir &folder)
    {
        auto &desk = school.desk<sandbox::CircleDesk>();
        desk.removeAll();
        const QString segment = folder.filePath("segment.mp4");
        run("ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=640x360:rate=25 -t 4 -c:v libx264 -preset "
            "veryfast -g 25 -b:v 2M -maxrate 2M -bufsize 2M -pix_fmt yuv420p " +
            segment);
        QFile list(folder.filePath("list.txt"));
        list.open(QIODevice::WriteOnly);
        for (int copy = 0; copy < copies; ++copy)
            list.write("file 'segment.mp4'\n");
        list.close();
        run("ffmpeg -nostdin -y -loglevel error -f concat -safe 0 -i " + list.fileName() + " -c copy " +
            folder.filePath("long.mp4"));
        const QString shortUrl = serve(desk, "short", segment),
                      longUrl = serve(desk, "long", folder.filePath("long.mp4"));
        desk.publish({.senderId = "1002", .kind = "2", .text = "长", .webUrl = longUrl});
        desk.publish({.senderId = "1002", .kind = "2", .text = "短", .webUrl = shortUrl});
    }

    qint64 longSize() const { return files_.back()->size(); }

private:
    QString serve(sandbox::CircleDesk &desk, const QString &name, const QString &path)
    {
        auto file = std::make_unique<QFile>(path);
        EXPECT_TRUE(file->open(QIODevice::ReadOnly));
        const uchar *mapped = file->map(0, file->size());
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), file->size());
        files_.push_back(std::move(file));
        return desk.serveClip(name + ".mp4", bytes, bytesPerSecond);
    }

    std::vector<std::unique_ptr<QFile>> files_;
};

/// The two posts in a school of a process of its own, which writes the client's settings into the folder that it is
/// given. A turn forgets the requests that the school has noted, and gives the number of the clips' replies that it
/// is still sending.
const Side schoolElsewhere("video-school", [](const QStringList &arguments) -> Side::Turn {
    struct Elsewhere {
        explicit Elsewhere(const QString &folder) : school({.directory = folder, .openedAt = TestRoot::startTime()})
        {
            posts = std::make_unique<TwoPosts>(school, QDir(folder));
            school.writeSettings();
        }
        /// After the school, which serves from their mapped files until it stops.
        std::unique_ptr<TwoPosts> posts;
        sandbox::School school;
    };
    const auto elsewhere = std::make_shared<Elsewhere>(arguments.value(0));
    return [elsewhere] {
        elsewhere->school.server.forgetRequests();
        return double(elsewhere->school.desk<sandbox::CircleDesk>().traffic->sending);
    };
});

/// The client, signed in and on the circle's feed of the two posts.
class TwoClips {
public:
    /// Where the school runs: in this process, or in one of its own, so that nothing of the school is in what this
    /// process holds, in no heap that its threads share with the client's.
    enum class School { Here, Elsewhere };

    explicit TwoClips(School where = School::Here)
        : elsewhere_(where == School::Elsewhere
                         ? std::make_unique<SideProcess>("video-school", QStringList{folder_.path()})
                         : nullptr),
          app_([this](TestApp &app) {
              if (!elsewhere_)
                  return;
              // The client talks to that school alone, and this process's own serves nothing.
              QFile settings(folder_.filePath("norved.ini"));
              EXPECT_TRUE(settings.open(QIODevice::ReadOnly)) << "the school elsewhere wrote no settings";
              app.school.settings.clear();
              for (const QString &line : QString::fromUtf8(settings.readAll()).split('\n', Qt::SkipEmptyParts))
                  app.school.settings[line.section('=', 0, 0)] = line.section('=', 1);
              app.school.server.stop();
          })
    {
        if (!elsewhere_)
            posts_ = std::make_unique<TwoPosts>(app_.school, QDir(folder_.path()));
        app_.signIn();
        feed_ = app_.open<KNSSQMainController>();
    }

    /// Of a school in this process.
    qint64 longSize() const { return posts_->longSize(); }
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
    /// What the long clip, played for a second and left, `plays` times once `warmUp` plays have gone before, held
    /// while each played, less what the process held once all had settled after it, and that, as `leftOf` reads it
    /// from the latter. Each counts the free memory that the allocator keeps, and not what the harness keeps of each
    /// play: the school's record of its requests and the log.
    struct Plays {
        std::vector<double> held, left;
    };
    Plays playAndLeave(int warmUp, int plays, const std::function<double(double kept)> &leftOf)
    {
        Plays measured;
        for (int play = 0; play < warmUp + plays; ++play) {
            start(true);
            this->play(1000);
            const double playing = keptMegabytes();
            stop(true);
            settleSchool();
            app_.settle();
            app_.log.clear();
            const double kept = keptMegabytes();
            if (play < warmUp)
                continue;
            measured.held.push_back(playing - kept);
            measured.left.push_back(leftOf(kept));
        }
        return measured;
    }
    /// Once the replies that the stops cancelled have gone, the school forgets the requests that it has noted.
    void settleSchool()
    {
        // Asked again and again, for the cancelling is done as this process turns.
        const auto sending = [this] {
            if (!elsewhere_)
                return double(traffic().sending);
            return elsewhere_->measure();
        };
        waitFor([&] { return sending() == 0; }, 10'000);
        if (!elsewhere_)
            app_.server.forgetRequests();
    }

private:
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

    QTemporaryDir folder_;
    std::unique_ptr<SideProcess> elsewhere_;
    /// After the school here, which serves from their mapped files until it stops.
    std::unique_ptr<TwoPosts> posts_;
    TestApp app_;
    KNSSQMainController *feed_ = nullptr;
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
        TwoClips clips(TwoClips::School::Elsewhere);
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
    clips.settleSchool();
    return Measurement{double(clips.traffic().written) / 1e6, double(clips.longSize()) / 1e6, "MB"};
});

// A video played and left keeps nothing: once thirty plays have warmed the process up, what it holds after each of
// thirty more has stopped, free memory that the allocator keeps included, grows a play by less than a thousandth of
// what one play holds while it plays, some 50 KB. Against a play's own memory, since what a play leaves behind, in its
// buffers or in the heaps of its threads, grows with it, and with the machine's cores as it does. Over the first plays
// what the process holds still settles, by megabytes up or down on a busy machine, which would hide a leak of a hundred
// kilobytes a play. The slope over all thirty, not the first and the last, so that the few pages that come and go do
// not decide it. The school runs in a process of its own: in this one its threads would share heaps with the video's,
// and what they keep there could be told apart from neither.
const Figure videoReplay(
    "video-replay", 0.001,
    [] {
        TwoClips clips(TwoClips::School::Elsewhere);
        constexpr int plays = 30;
        const auto [held, left] = clips.playAndLeave(30, plays, [](double kept) { return kept; });
        double meanLeft = 0;
        for (const double megabytes : left)
            meanLeft += megabytes / plays;
        double covariance = 0, variance = 0;
        for (int play = 0; play < plays; ++play) {
            const double fromMiddle = play - (plays - 1) / 2.0;
            covariance += fromMiddle * (left[size_t(play)] - meanLeft);
            variance += fromMiddle * fromMiddle;
        }
        return Measurement{covariance / variance, median(held), "MB",
                           QString(" (%1 MB to %2 MB)").arg(left.front(), 0, 'f', 1).arg(left.back(), 0, 'f', 1)};
    },
    3);

// A video that stops gives back what its threads freed: once it has been left and all has settled, the free memory
// that the allocator still keeps for the process is less than a twentieth of what the play held while it played. The
// heaps of a video's many threads keep what they freed until they are trimmed, some eight megabytes here, but a later
// play reuses most of it, so that what grows from play to play, which `video-replay` measures, is too little to tell
// it by. Each play is measured from the trim that measured the one before; the median of five, once two have loaded
// the engine.
const Figure videoGiveBack(
    "video-give-back", 0.05,
    [] {
        TwoClips clips(TwoClips::School::Elsewhere);
        const auto [held, keptFree] = clips.playAndLeave(2, 5, [](double kept) { return kept - ownMegabytes(); });
        return Measurement{median(keptFree), median(held), "MB"};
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

namespace {

/// A clip that the school sends at a slow link's pace, such as a school's network gives a teacher at busy times.
class SlowLink {
public:
    static constexpr qint64 bytesPerSecond = 16 * 1024;

    /// Forty seconds of the bench's video at that size and bit rate, as a phone's editor saves it for the web.
    SlowLink(const QString &size, const QString &bitRate)
    {
        const QString path = app_.scratchPath("slow.mp4");
        run("ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=" + size +
            ":rate=25 -t 40 -c:v libx264 -preset medium -b:v " + bitRate + " -maxrate " + bitRate +
            " -bufsize 2M -pix_fmt yuv420p -movflags +faststart " + path);
        // Where the first key frame ends in the file.
        QProcess probe;
        probe.startCommand("ffprobe -v error -select_streams v:0 -show_entries packet=pos,size,flags -of csv=p=0 " +
                           path);
        EXPECT_TRUE(probe.waitForFinished(60'000) && probe.exitCode() == 0);
        for (const QByteArray &line : probe.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.split(',');
            if (fields.size() >= 3 && fields[2].startsWith('K')) {
                keyFrameEnd_ = fields[0].toLongLong() + fields[1].toLongLong();
                break;
            }
        }
        EXPECT_GT(keyFrameEnd_, 0);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        url_ = app_.school.desk<sandbox::CircleDesk>().serveClip("slow.mp4", file.readAll(), bytesPerSecond);
    }

    /// From opening the clip, as the player does, until its first picture shows, in milliseconds.
    double firstPicture()
    {
        std::unique_ptr<ClipSource> source;
        std::unique_ptr<VideoEngine> engine;
        bool shown = false;
        auto *create = Plugins::function<CreateVideoEngine>("media", "norvedCreateVideoEngine");
        const double millis = millisOf([&] {
            source = std::make_unique<ClipSource>(
                url_, ClipSource::Events{.ready =
                                             [&] {
                                                 engine.reset(create(
                                                     source.get(), false,
                                                     {[&](const QImage &) { shown = true; }, [] {}, [](bool) {}}));
                                                 engine->play();
                                             },
                                         .failed = [] { ADD_FAILURE() << "clip failed"; },
                                         .waiting = [](bool) {}});
            EXPECT_TRUE(waitFor([&] { return shown; }, 120'000));
        });
        engine.reset();
        source.reset();
        settle();
        return millis;
    }

    /// How long the bytes up to the end of the first key frame take to come, in milliseconds.
    double bytesOfTheFirstPicture()
    {
        bool ended = false;
        qint64 received = 0;
        const double millis = millisOf([&] {
            Http::sharedInstance().stream(url_, "bytes=0-" + QByteArray::number(keyFrameEnd_ - 1),
                                          {.began = [](int, qint64, qint64, const HttpVersion &) {},
                                           .arrived =
                                               [&](const QByteArray &bytes) {
                                                   received += bytes.size();
                                                   return true;
                                               },
                                           .ended = [&](bool) { ended = true; }});
            EXPECT_TRUE(waitFor([&] { return ended; }, 120'000));
        });
        EXPECT_EQ(received, keyFrameEnd_);
        settle();
        return millis;
    }

private:
    /// Until the school has stopped sending what the last turn left.
    void settle()
    {
        waitFor([&] { return app_.school.desk<sandbox::CircleDesk>().traffic->sending == 0; }, 10'000);
    }

    TestApp app_;
    QString url_;
    qint64 keyFrameEnd_ = 0;
};

/// The time to the first picture over a slow link, against the time that the bytes up to the end of the first key
/// frame take over it: what the player reads beyond them, and anything that it fetches twice, weigh on it.
Measurement firstPictureOver(SlowLink &link)
{
    return interleaved(
        5, [&] { return link.firstPicture(); }, [&] { return link.bytesOfTheFirstPicture(); });
}

const Figure videoSlowStart("video-slow-start", 2, [] {
    SlowLink link("640x360", "600k");
    return firstPictureOver(link);
});

const Figure videoSlowStartLarge("video-slow-start-large", 2, [] {
    SlowLink link("960x540", "4M");
    return firstPictureOver(link);
});

/// Ten seconds at full HD, thirty pictures a second, at eight megabits a second over a link that brings them just
/// faster than they play, which the engine takes for a slow one: they decode on one thread.
const Figure videoFullHdRate("video-full-hd-rate", 1.1, [] {
    TestApp app;
    const QString path = app.scratchPath("hd.mp4");
    constexpr int pictures = 300;
    run("ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=1920x1080:rate=30 -frames:v " +
        QString::number(pictures) +
        " -c:v libx264 -preset veryfast -b:v 8M -maxrate 8M -bufsize 8M -pix_fmt yuv420p -movflags +faststart " + path);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString url = app.school.desk<sandbox::CircleDesk>().serveClip("hd.mp4", file.readAll(), 1'800'000);
    bool ready = false, ended = false;
    ClipSource source(
        url,
        {.ready = [&] { ready = true; }, .failed = [] { ADD_FAILURE() << "clip failed"; }, .waiting = [](bool) {}});
    EXPECT_TRUE(waitFor([&] { return ready; }, 60'000));
    int shown = 0;
    const std::unique_ptr<VideoEngine> engine(Plugins::function<CreateVideoEngine>("media", "norvedCreateVideoEngine")(
        &source, false, {[&](const QImage &) { ++shown; }, [] {}, [&](bool) { ended = true; }}));
    engine->play();
    EXPECT_TRUE(waitFor([&] { return ended; }, 60'000));
    // Every picture of the clip, against those that reached the player while it played at the clip's pace.
    return Measurement{double(pictures), double(shown), "pictures"};
});

} // namespace
