#include "Ui/ClipSource.h"
#include "Ui/Plugins.h"
#include "sandbox/Server.h"
#include "support/FinishedReplies.h"
#include "support/PipelineHook.h"
#include "support/TestRoot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <gst/gst.h>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>

using sandbox::Reply;

namespace {

constexpr qint64 kilobyte = 1024, megabyte = 1024 * kilobyte;
/// What a player asks for at a time.
constexpr qint64 piece = 64 * kilobyte;

/// What loopback may hold on the way from the school to the client: the sockets' buffers, which grow as far as the
/// system lets them where the client reads in bursts, as on a loaded machine. A clip whose connection is to stand still
/// once the window has filled holds more than this beyond the window, or the buffers may take the rest of it.
qint64 loopbackBufferBytes()
{
    qint64 bytes = 8 * megabyte;
    for (const char *limits : {"/proc/sys/net/ipv4/tcp_rmem", "/proc/sys/net/ipv4/tcp_wmem"}) {
        QFile file(limits);
        const QList<QByteArray> sizes =
            file.open(QIODevice::ReadOnly) ? file.readAll().simplified().split(' ') : QList<QByteArray>();
        bytes += sizes.size() == 3 ? sizes[2].toLongLong() : 64 * megabyte;
    }
    return bytes;
}

/// A clip served by a school on loopback, and a source that reads it as the player does.
class ClipSourceTest : public testing::Test {
protected:
    ClipSourceTest()
    {
        server.start();
        traffic->closesStanding = false;
    }

    QString url(const QString &path) const { return "http://127.0.0.1:" + QString::number(server.port()) + path; }
    /// Serves `clip` in ranges at "/clip.mp4". Paced, so that the system's buffers on the way stay small beside the
    /// clip; at the speed of loopback they grow to tens of megabytes.
    void serve(qint64 size) { serve(distinctBytes(size)); }
    void serve(const QByteArray &bytes)
    {
        clip = bytes;
        server.replace("/clip.mp4", Reply{200, clip, "video/mp4", {}, 8 * megabyte, traffic});
    }
    /// A video packet of an encoded clip: when it shows, where it begins, and whether it is a key frame.
    struct Packet {
        qint64 millis;
        qint64 offset;
        bool key;
    };
    /// Encodes a clip from ffmpeg's `input` and codec's settings into a file named `name`, in a container that its
    /// ending names with the container's `settings`: by default one that can play before it has all come. Serves it
    /// as `serve` does, and gives its video packets.
    std::vector<Packet> serveEncoded(const QString &name, const QString &input,
                                     const QString &settings = "-movflags +faststart")
    {
        const QString path = root.scratchPath(name);
        ffmpeg(input + " -pix_fmt yuv420p " + settings + ' ' + path);
        QProcess probe;
        probe.startCommand("ffprobe -v error -select_streams v:0 -show_entries packet=pts_time,pos,flags -of json " +
                           path);
        EXPECT_TRUE(probe.waitForFinished(60'000) && probe.exitCode() == 0);
        std::vector<Packet> packets;
        for (const QJsonValue packet : QJsonDocument::fromJson(probe.readAllStandardOutput())["packets"].toArray())
            packets.push_back({qRound64(packet["pts_time"].toString().toDouble() * 1000),
                               packet["pos"].toString().toLongLong(), packet["flags"].toString().startsWith('K')});
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        serve(file.readAll());
        return packets;
    }
    /// Each of `frames` of the clip that `serveEncoded` made as `file`, as ffmpeg decodes it, in the colours of a
    /// picture of that size: high definition has its own.
    std::map<int, QImage> decodedByFfmpeg(const QString &file, const std::vector<int> &frames,
                                          bool highDefinition = false)
    {
        QStringList picks;
        for (const int frame : frames)
            picks << "eq(n\\," + QString::number(frame) + ')';
        ffmpeg("-i " + root.scratchPath(file) + " -vf select='" + picks.join('+') + "'" +
               (highDefinition ? ",scale=in_color_matrix=bt709" : "") + " -vsync 0 " +
               root.scratchPath("frame-%d.png"));
        std::map<int, QImage> decoded;
        for (std::size_t each = 0; each < frames.size(); ++each)
            decoded[frames[each]] = QImage(root.scratchPath("frame-" + QString::number(each + 1) + ".png"));
        return decoded;
    }
    /// The largest difference between two pictures of one size in any block of 16 by 16 pixels, on average per
    /// pixel and channel: a few levels where two decoders' colours differ, tens where a picture is broken.
    static int largestBlockDifference(const QImage &shown, const QImage &expected)
    {
        const QImage a = shown.convertToFormat(QImage::Format_RGB32),
                     b = expected.convertToFormat(QImage::Format_RGB32).scaled(a.size());
        int largest = 0;
        for (int top = 0; top + 16 <= a.height(); top += 16) {
            for (int left = 0; left + 16 <= a.width(); left += 16) {
                int sum = 0;
                for (int y = top; y < top + 16; ++y) {
                    for (int x = left; x < left + 16; ++x) {
                        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                               std::abs(qBlue(p) - qBlue(q));
                    }
                }
                largest = std::max(largest, sum / (16 * 16 * 3));
            }
        }
        return largest;
    }

    /// Opens the clip and starts the media plugin's engine over it, paused, handing `shown` each picture.
    std::unique_ptr<VideoEngine> startPaused(std::function<void(const QImage &)> shown)
    {
        open();
        auto *create = Plugins::function<CreateVideoEngine>("media", "norvedCreateVideoEngine");
        EXPECT_TRUE(create);
        std::unique_ptr<VideoEngine> engine(create ? create(&*source, false, {std::move(shown), [] {}, [](bool) {}})
                                                   : nullptr);
        if (engine)
            engine->pause();
        return engine;
    }
    /// Runs ffmpeg quietly with these arguments, which fails the test where ffmpeg fails.
    static void ffmpeg(const QString &arguments)
    {
        QProcess process;
        process.startCommand("ffmpeg -nostdin -y -loglevel error " + arguments);
        EXPECT_TRUE(process.waitForFinished(60'000) && process.exitCode() == 0) << arguments.toStdString();
    }
    /// Opens the source, and waits until it may be read.
    void open(const QString &path = "/clip.mp4")
    {
        source = std::make_unique<ClipSource>(url(path), ClipSource::Events{.ready = [this] { ++readies; },
                                                                            .failed = [this] { ++failures; },
                                                                            .waiting = [](bool) {}});
        ASSERT_TRUE(waitFor([&] { return readies == 1 || failures > 0; }));
        ASSERT_EQ(failures, 0);
    }
    /// What a read is handed; none when it is handed nothing in time or the clip fails.
    std::optional<QByteArray> read(qint64 offset, qint64 length = piece)
    {
        handed.reset();
        const int serial = ++reads;
        source->read(offset, length, [this, serial](const QByteArray &bytes) {
            if (serial == reads)
                handed = bytes;
        });
        waitFor([&] { return handed.has_value() || failures > 0; });
        return handed;
    }
    /// Reads on from `from` to `to`, a piece at a time, as the player does. Gives where it stopped: at `to`, or at
    /// the first read that was handed nothing; a read handed other bytes than the clip's fails the test.
    qint64 readThrough(qint64 from, qint64 to)
    {
        for (qint64 offset = from; offset < to; offset += piece) {
            const std::optional<QByteArray> bytes = read(offset);
            if (!bytes)
                return offset;
            if (*bytes != clip.mid(offset, piece)) {
                ADD_FAILURE() << "other bytes than the clip's at " << offset;
                return offset;
            }
        }
        return to;
    }
    /// The ranges that the school was asked for.
    QStringList ranges() const
    {
        QStringList asked;
        for (const sandbox::Request &request : server.requests(".mp4"))
            asked << request.headers.value("range");
        return asked;
    }

    TestRoot root;
    /// Before the server, whose handlers read it until it stops.
    QByteArray clip;
    std::shared_ptr<sandbox::Traffic> traffic = std::make_shared<sandbox::Traffic>();
    sandbox::Server server;
    std::unique_ptr<ClipSource> source;
    int readies = 0, failures = 0;
    int reads = 0;
    std::optional<QByteArray> handed;
};

struct JumpCase {
    const char *name;
    /// Where the player jumps to once it has read to three megabytes: the window then holds four beyond that, and one
    /// behind it.
    qint64 to;
    /// Whether the school closes the connection that stood still first.
    bool schoolCloses = false;
};

class AJump : public ClipSourceTest, public testing::WithParamInterface<JumpCase> {};

constexpr qint64 readsEnd = 3 * megabyte, keptFrom = readsEnd - ClipSource::behindBytes,
                 windowEnd = readsEnd + ClipSource::aheadBytes;

} // namespace

// Once the window is full the stream stands still; a read anywhere is still handed the clip's own bytes, and so is the
// one after it.
TEST_P(AJump, AfterTheWindowHasFilledIsServed)
{
    serve(std::max(24 * megabyte, windowEnd + loopbackBufferBytes()));
    open();
    ASSERT_EQ(readThrough(0, readsEnd), readsEnd);
    ASSERT_TRUE(waitFor([&] { return traffic->standing == 1; }, 60'000))
        << traffic->written << " sent, " << traffic->finished << " finished, " << traffic->sending << " sending";
    ASSERT_LT(traffic->written, clip.size());
    if (GetParam().schoolCloses) {
        traffic->closesStanding = true;
        ASSERT_TRUE(waitFor([&] { return traffic->standing == 0; }, 60'000));
    }
    const qint64 to = GetParam().to;
    EXPECT_EQ(readThrough(to, to + 2 * piece), to + 2 * piece);
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Reads, AJump,
                         testing::Values(JumpCase{"InsideTheWindow", readsEnd + 2 * megabyte},
                                         // The window ends within a hand-over of four megabytes beyond the reads.
                                         JumpCase{"JustPastItsEnd", windowEnd + 2 * piece},
                                         JumpCase{"HalfAMegabytePast", windowEnd + 480 * kilobyte},
                                         JumpCase{"JustPastOnceTheSchoolHasClosed", windowEnd + 2 * piece, true},
                                         JumpCase{"FarPast", 10 * megabyte},
                                         JumpCase{"BackJustBeforeWhatIsKept", keptFrom - 1000},
                                         JumpCase{"BackAChunkBefore", keptFrom - 60 * kilobyte},
                                         JumpCase{"BackFarBefore", 100}),
                         [](const auto &each) { return std::string(each.param.name); });

namespace {

struct StingyCase {
    const char *name;
    /// What each response brings of the range that it was asked for.
    qint64 brings;
    /// Whether its Content-Range says so, or its connection breaks off.
    bool capped;
    /// The clip's size.
    qint64 size = 3 * megabyte + 12'345;
};

class AStingyServer : public ClipSourceTest, public testing::WithParamInterface<StingyCase> {
protected:
    /// The response to a range from `from` that brings `brings` bytes of the clip, cut as the case says or as
    /// `capped` says.
    Reply stingyReply(qint64 from, qint64 brings) const { return stingyReply(from, brings, GetParam().capped); }
    Reply stingyReply(qint64 from, qint64 brings, bool capped) const
    {
        const qint64 length = capped ? std::min(brings, clip.size() - from) : clip.size() - from;
        const QString range = QString("bytes %1-%2/%3").arg(from).arg(from + length - 1).arg(clip.size());
        return Reply{.status = 206,
                     .body = clip.sliced(from, length),
                     .contentType = "video/mp4",
                     .headers = {{"Content-Range", range}},
                     .breaksAfter = capped ? -1 : brings};
    }
    static qint64 rangeStart(const sandbox::Request &request)
    {
        return request.headers.value("range").sliced(6).chopped(1).toLongLong();
    }
    /// Answers each range from `shift` bytes before the one asked for, the first excepted.
    void serveStingily(qint64 size, qint64 shift = 0)
    {
        clip = distinctBytes(size);
        server.replace("/clip.mp4", [this, shift](const sandbox::Request &request) {
            const qint64 from = rangeStart(request);
            return stingyReply(from - (from > 0 ? shift : 0), GetParam().brings);
        });
    }
};

} // namespace

// A server that gives a byte at a time would be asked without end: the clip ends once, when sixteen ranges in a row
// have brought next to nothing, and nothing more is asked.
TEST_P(AStingyServer, ThatBringsAByteAtATimeEndsTheClipOnce)
{
    serveStingily(3 * megabyte);
    open();
    EXPECT_FALSE(read(0).has_value());
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(root.logged("broke off"));
    // Now and then Qt itself sends a request whose connection broke off once more, after its reply has ended; the
    // client asks for nothing new.
    const QStringList asked = ranges();
    const auto askedAgain = [&] {
        const QStringList now = ranges();
        return now.size() > asked.size() + 1 || (now.size() > asked.size() && now.last() != asked.last());
    };
    EXPECT_FALSE(waitFor(askedAgain, 500)) << ranges().join(' ').toStdString();
    // Each range once, a byte on from the last. Qt's own second request of one may come later, after the next one
    // has been asked, on a loaded machine.
    const QStringList sent = ranges();
    QStringList once, each;
    for (const QString &range : sent) {
        if (!once.contains(range))
            once << range;
        EXPECT_LE(sent.count(range), 2) << range.toStdString();
    }
    for (int range = 0; range < 16; ++range)
        each << "bytes=" + QString::number(range) + '-';
    EXPECT_EQ(once, each);
}

INSTANTIATE_TEST_SUITE_P(Cut, AStingyServer,
                         testing::Values(StingyCase{"Off", 1, false}, StingyCase{"ByItsRanges", 1, true}),
                         [](const auto &each) { return std::string(each.param.name); });

using ASmallRangeServer = AStingyServer;

// However small its ranges, a server that brings every byte is read to the end, each range reading on exactly where the
// last one ended: even ranges of five kilobytes, a dozen of which bring less than a player's read.
TEST_P(ASmallRangeServer, IsReadThroughByteForByte)
{
    const qint64 size = GetParam().size;
    serveStingily(size);
    open();
    EXPECT_EQ(readThrough(0, size), size);
    EXPECT_EQ(failures, 0);
    EXPECT_GE(server.count("clip.mp4"), size / GetParam().brings);
}

INSTANTIATE_TEST_SUITE_P(
    Cut, ASmallRangeServer,
    testing::Values(StingyCase{"QuarterMegabyteOff", 256 * kilobyte, false},
                    StingyCase{"QuarterMegabyteByItsRanges", 256 * kilobyte, true},
                    StingyCase{"SixtyKilobytesByItsRanges", 60 * kilobyte, true},
                    StingyCase{"ThirtyTwoKilobytesByItsRanges", 32 * kilobyte, true},
                    StingyCase{"ThirtyTwoKilobytesAndAByteTail", 32 * kilobyte, true, 512 * kilobyte + 1},
                    StingyCase{"FiveKilobytesByItsRanges", 5 * kilobyte, true, 256 * kilobyte + 1234}),
    [](const auto &each) { return std::string(each.param.name); });

using AQuarterMegabyteServer = AStingyServer;

// A range that answers from another place than it was asked for would hand over other bytes than the clip's.
TEST_P(AQuarterMegabyteServer, ThatAnswersAnotherRangeIsRefused)
{
    serveStingily(3 * megabyte, 100);
    open();
    // Qt may drop the last bytes of a connection that breaks off.
    const qint64 stopped = readThrough(0, megabyte);
    EXPECT_GT(stopped, 0);
    EXPECT_LE(stopped, GetParam().brings);
    EXPECT_EQ(failures, 1);
}

INSTANTIATE_TEST_SUITE_P(Cut, AQuarterMegabyteServer,
                         testing::Values(StingyCase{"Off", 256 * kilobyte, false},
                                         StingyCase{"ByItsRanges", 256 * kilobyte, true}),
                         [](const auto &each) { return std::string(each.param.name); });

using ASchoolThatClosesStillConnections = AStingyServer;

// Paused, the player holds a full window, and the school closes the connection that stands still; played on for a
// moment, the player reads a little, and the range that reads on brings just that before it stands and is closed in
// turn. Such ranges brought what was wanted of them, however little, and however many come in a row.
TEST_P(ASchoolThatClosesStillConnections, IsReadOnHoweverLittleEachRangeBrought)
{
    const qint64 step = GetParam().brings;
    clip = distinctBytes(8 * megabyte);
    server.replace("/clip.mp4", [this, step](const sandbox::Request &request) {
        const qint64 from = rangeStart(request);
        // The window, whole: Qt may drop the last bytes of a connection that breaks off.
        return from == 0 ? stingyReply(from, ClipSource::aheadBytes, true) : stingyReply(from, step);
    });
    const FinishedReplies finished;
    open();
    ASSERT_TRUE(waitFor([&] { return finished.count == 1; }));
    const int moments = 3 * ClipSource::meagreRangesAllowed;
    for (int moment = 0; moment < moments; ++moment) {
        ASSERT_EQ(read(moment * step, step), clip.sliced(moment * step, step)) << "at the moment " << moment;
        ASSERT_TRUE(waitFor([&] { return finished.count == moment + 2; })) << "at the moment " << moment;
    }
    EXPECT_EQ(failures, 0);
    // Qt itself may send a request whose connection broke off once more.
    QStringList asked = ranges();
    asked.removeDuplicates();
    EXPECT_EQ(asked.size(), moments + 1);
    EXPECT_EQ(asked.last(), "bytes=" + QString::number(ClipSource::aheadBytes + (moments - 1) * step) + '-');
}

// Together, these moments bring less than a run of meagre ranges would need to be let go.
INSTANTIATE_TEST_SUITE_P(Cut, ASchoolThatClosesStillConnections,
                         testing::Values(StingyCase{"Off", 2 * kilobyte, false},
                                         StingyCase{"ByItsRanges", 2 * kilobyte, true}),
                         [](const auto &each) { return std::string(each.param.name); });

namespace {

struct VersionCase {
    const char *name;
    /// What the school says of the clip in the first range, in the second, and in those after the second.
    QMap<QString, QString> first, then, afterwards = then;
    /// From which range on the school holds another file, 1 for the second; 0 for none.
    int replacedFrom = 0;
    /// What the second range is asked of, and the ranges after it; empty for no If-Range at all.
    QString ifRange, laterIfRange = ifRange;
    /// Whether the school answers If-Range, or sends the range asked for of whatever file it holds.
    bool answersIfRange = true;
};

const QString nine = "Wed, 30 Dec 2026 09:00:00 GMT", five = "Wed, 30 Dec 2026 09:05:00 GMT";

class AClipReplacedBetweenRanges : public ClipSourceTest, public testing::WithParamInterface<VersionCase> {};

} // namespace

// A teacher uploads a corrected video while it plays. Each response breaks off after a megabyte, so that the clip comes
// in three ranges; from the second or the third on, the school may hold the other file. None of its bytes is handed
// over after those of the first, and the clip ends once; a clip that stays the same reads through. The school answers
// If-Range as strictly as HTTP lets it: a date beside an entity tag gets the whole file, as any version that is not the
// one held.
TEST_P(AClipReplacedBetweenRanges, IsNeverHandedOverAsAMixOfTwo)
{
    const VersionCase &one = GetParam();
    const qint64 size = 3 * megabyte;
    clip = distinctBytes(size);
    QByteArray other = clip;
    for (char &byte : other)
        byte = char(~byte);
    // Where each range began, in the order that they came; one that Qt sends once more is still the one it was.
    const auto starts = std::make_shared<QList<qint64>>();
    server.replace("/clip.mp4", [this, &one, other, size, starts](const sandbox::Request &request) {
        const qint64 from = request.headers.value("range").sliced(6).chopped(1).toLongLong();
        if (!starts->contains(from))
            starts->append(from);
        const qsizetype nth = starts->indexOf(from);
        const QByteArray &held = one.replacedFrom > 0 && nth >= one.replacedFrom ? other : clip;
        const QMap<QString, QString> &named = nth == 0 ? one.first : nth == 1 ? one.then : one.afterwards;
        Reply reply{200, held, "video/mp4", named};
        reply.breaksAfter = megabyte;
        const QString ifRange = request.headers.value("if-range");
        if (nth > 0 && !one.answersIfRange) {
            reply.status = 206;
            reply.body = held.sliced(from);
            reply.headers["Content-Range"] = QString("bytes %1-%2/%3").arg(from).arg(size - 1).arg(size);
        } else if (!ifRange.isEmpty() && !ifRange.endsWith('"') && named.contains("ETag")) {
            reply.ranges = false;
        }
        return reply;
    });
    open();
    const qint64 stopped = readThrough(0, size);
    QList<sandbox::Request> later = server.requests(".mp4");
    // Qt may send the first once more, as it was.
    later.removeIf([](const sandbox::Request &request) { return request.headers.value("range") == "bytes=0-"; });
    ASSERT_FALSE(later.isEmpty());
    const QString second = later.first().headers.value("range");
    for (const sandbox::Request &request : later) {
        const QString range = request.headers.value("range"), &asked = range == second ? one.ifRange : one.laterIfRange;
        EXPECT_EQ(request.headers.value("if-range"), asked) << range.toStdString();
        EXPECT_EQ(request.headers.contains("if-range"), !asked.isEmpty()) << range.toStdString();
    }
    if (one.replacedFrom > 0) {
        EXPECT_LE(stopped, one.replacedFrom * megabyte);
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(root.logged("the clip changed on the server"));
    } else {
        EXPECT_EQ(stopped, size);
        EXPECT_EQ(failures, 0);
        EXPECT_NE(later.last().headers.value("range"), second) << "no range after the second";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, AClipReplacedBetweenRanges,
    testing::Values(
        VersionCase{.name = "UnderANewETag",
                    .first = {{"ETag", "\"1-a\""}},
                    .then = {{"ETag", "\"2-b\""}},
                    .replacedFrom = 1,
                    .ifRange = "\"1-a\""},
        VersionCase{.name = "UnderANewLastModified",
                    .first = {{"Last-Modified", nine}},
                    .then = {{"Last-Modified", five}},
                    .replacedFrom = 1,
                    .ifRange = nine},
        // A weak tag says that two files mean the same, not that their bytes are: no range is asked of it, nor of the
        // date beside it, and what the school's answer names tells the change.
        VersionCase{.name = "UnderANewWeakETag",
                    .first = {{"ETag", "W/\"1-a\""}},
                    .then = {{"ETag", "W/\"2-b\""}},
                    .replacedFrom = 1},
        // What only the first range names still holds when the second names nothing.
        VersionCase{.name = "UnderANewWeakETagAfterARangeThatNamesNone",
                    .first = {{"ETag", "W/\"1-a\""}},
                    .afterwards = {{"ETag", "W/\"2-b\""}},
                    .replacedFrom = 2},
        VersionCase{.name = "UnderANewLastModifiedBesideAWeakETag",
                    .first = {{"ETag", "W/\"1-a\""}, {"Last-Modified", nine}},
                    .then = {{"ETag", "W/\"2-b\""}, {"Last-Modified", five}},
                    .replacedFrom = 1},
        VersionCase{.name = "UnderANewETagByASchoolThatIgnoresIfRange",
                    .first = {{"ETag", "\"1-a\""}},
                    .then = {{"ETag", "\"2-b\""}},
                    .replacedFrom = 1,
                    .ifRange = "\"1-a\"",
                    .answersIfRange = false},
        VersionCase{.name = "UnchangedUnderItsETag",
                    .first = {{"ETag", "\"1-a\""}},
                    .then = {{"ETag", "\"1-a\""}},
                    .ifRange = "\"1-a\""},
        VersionCase{.name = "UnchangedUnderItsLastModified",
                    .first = {{"Last-Modified", nine}},
                    .then = {{"Last-Modified", nine}},
                    .ifRange = nine},
        // A tag that one answer gives weak and another strong, as a cache on the way may weaken it, names one file.
        VersionCase{.name = "UnchangedUnderItsETagWeakAndThenStrong",
                    .first = {{"ETag", "W/\"1-a\""}},
                    .then = {{"ETag", "\"1-a\""}}},
        VersionCase{.name = "UnchangedUnderAWeakETagAndItsLastModified",
                    .first = {{"ETag", "W/\"1-a\""}, {"Last-Modified", nine}},
                    .then = {{"ETag", "W/\"1-a\""}, {"Last-Modified", nine}}},
        // A strong tag names the same bytes, on whichever of the school's machines the file was last written.
        VersionCase{.name = "UnchangedUnderItsETagThoughItsLastModifiedMoved",
                    .first = {{"ETag", "\"1-a\""}, {"Last-Modified", nine}},
                    .then = {{"ETag", "\"1-a\""}, {"Last-Modified", five}},
                    .ifRange = "\"1-a\""},
        // Named by no version, the clip is read as it always was; a version that only a later range names holds the
        // ranges after that one.
        VersionCase{.name = "UnchangedUnderNoVersion"},
        VersionCase{.name = "UnchangedUnderAnETagThatOnlyTheLaterRangesName",
                    .then = {{"ETag", "\"1-a\""}},
                    .laterIfRange = "\"1-a\""},
        VersionCase{.name = "UnchangedUnderALastModifiedThatOnlyTheLaterRangesName",
                    .then = {{"Last-Modified", nine}},
                    .laterIfRange = nine}),
    [](const auto &each) { return std::string(each.param.name); });

namespace {

/// What the player reads through: the source, noting the reads that it serves and the calls that come off the main
/// thread, and holding back every read from the moment that it is told to.
class NotedSource : public VideoSource {
public:
    explicit NotedSource(VideoSource &source) : source_(source), size_(source.size()) {}

    qint64 size() const override
    {
        noteThread();
        return size_;
    }
    /// Tells the size anew, on the main thread, as the clip source does at each range that it opens.
    void retellSize() { size_ = source_.size(); }
    double bytesPerSecond() const override
    {
        noteThread();
        return source_.bytesPerSecond();
    }
    void read(qint64 offset, qint64 length, Delivery deliver) override
    {
        noteThread();
        if (holds)
            return void(++held);
        source_.read(offset, length, [this, offset, deliver](const QByteArray &bytes) {
            served << std::pair(offset, qint64(bytes.size()));
            deliver(bytes);
        });
    }

    /// Each served read's offset and length.
    QList<std::pair<qint64, qint64>> served;
    bool holds = false;
    int held = 0;
    mutable std::atomic<int> offMainThread = 0;

private:
    void noteThread() const
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++offMainThread;
    }

    VideoSource &source_;
    qint64 size_;
};

/// Video at four megabits a second, a key frame at every frame, so that a seek lands on the frame that it names and
/// reads there; at least thirty-two seconds, and more than loopback can hold beyond a full window.
class ThePlayer : public ClipSourceTest {
protected:
    ThePlayer()
        : frames(serveEncoded("intra.mp4", "-f lavfi -i testsrc2=size=480x360:rate=20 -t " +
                                               QString::number(seconds()) +
                                               " -c:v libx264 -preset ultrafast -g 1 -b:v 4M -maxrate 4M -bufsize 1M"))
    {
    }
    static qint64 seconds()
    {
        constexpr qint64 bytesPerSecond = 4'000'000 / 8;
        return std::max<qint64>(
            32, (ClipSource::aheadBytes + ClipSource::behindBytes + loopbackBufferBytes()) / bytesPerSecond + 1);
    }

    /// Opens the clip, and starts the media plugin's engine over it, counting the pictures that it shows.
    void start()
    {
        open();
        noted.emplace(*source);
        auto *create = Plugins::function<CreateVideoEngine>("media", "norvedCreateVideoEngine");
        ASSERT_TRUE(create);
        engine.reset(create(&*noted, false, {[this](const QImage &) { ++shown; }, [] {}, [](bool) {}}));
    }

    const std::vector<Packet> frames;
    std::optional<NotedSource> noted;
    int shown = 0;
    /// Goes first, while what it reads is still there.
    std::unique_ptr<VideoEngine> engine;
};

} // namespace

// Paused once its window has filled, the player seeks a frame that lies just past the window: it reads and shows that
// frame, and plays on from there.
TEST_F(ThePlayer, SeeksJustPastAFullWindowAndPlaysOnFromThere)
{
    ASSERT_NO_FATAL_FAILURE(start());
    engine->play();
    ASSERT_TRUE(waitFor([&] { return shown >= 2; }, 60'000));
    engine->pause();
    ASSERT_TRUE(waitFor([&] { return traffic->standing == 1; }, 60'000))
        << traffic->written << " sent, " << traffic->finished << " finished, " << traffic->sending << " sending";
    ASSERT_LT(traffic->written, clip.size());

    const qint64 windowEnd = noted->served.last().first + noted->served.last().second + ClipSource::aheadBytes;
    const auto target =
        std::ranges::find_if(frames, [&](const Packet &frame) { return frame.offset > windowEnd + 2 * piece; });
    ASSERT_NE(target, frames.end());
    const int shownBefore = shown;
    engine->seek(target->millis, VideoEngine::Seek::Exact);
    EXPECT_TRUE(waitFor([&] { return shown > shownBefore; }, 60'000)) << "no picture where the seek landed";
    EXPECT_TRUE(std::ranges::any_of(noted->served, [&](const auto &read) { return read.first == target->offset; }))
        << "the frame was not read";
    engine->play();
    EXPECT_TRUE(
        waitFor([&] { return shown > shownBefore + 20 && engine->position() > target->millis + 1000; }, 60'000));
    EXPECT_EQ(failures, 0);
}

// Its first bytes tell the player what the clip is: before its first picture, it reads nothing but what that picture
// needs at the start, rather than the end and the middle too, as telling the type would take; over a slow link each of
// those would wait for its own bytes.
TEST_F(ThePlayer, ReadsOnlyItsStartBeforeItsFirstPicture)
{
    ASSERT_NO_FATAL_FAILURE(start());
    engine->pause();
    ASSERT_TRUE(waitFor([&] { return shown > 0; }, 60'000));
    // Meanwhile the player reads on ahead, by a few hundred kilobytes.
    for (const auto &[offset, length] : noted->served)
        EXPECT_LT(offset, clip.size() / 4) << length << " bytes read from " << offset << " of " << clip.size();
    EXPECT_EQ(failures, 0);
}

namespace {

class AClip : public ClipSourceTest, public testing::WithParamInterface<bool> {};

} // namespace

// A school may answer a clip's address with a redirect to where the clip is kept: behind it the clip is held in the
// same window, and a read far on is served from a range of its own.
TEST_P(AClip, ReachedThroughARedirectIsHeldAsOneReachedDirectly)
{
    serve(24 * megabyte);
    server.replace("/away.mp4", Reply{302, {}, "text/plain", {{"Location", url("/clip.mp4")}}});
    open(GetParam() ? "/away.mp4" : "/clip.mp4");
    EXPECT_EQ(read(0, 4096), clip.first(4096));
    ASSERT_TRUE(waitFor([&] { return traffic->standing == 1 || traffic->finished > 0; }, 60'000));
    EXPECT_LT(traffic->written, clip.size() / 2);
    const qint64 far = 20 * megabyte;
    EXPECT_EQ(readThrough(far, far + 4 * piece), far + 4 * piece);
    EXPECT_EQ(server.last("clip.mp4").headers.value("range"), "bytes=" + QString::number(far) + '-');
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Held, AClip, testing::Bool(),
                         [](const auto &each) { return each.param ? "BehindARedirect" : "Direct"; });

namespace {

/// A clip whose pictures tell which frame they are: a white bar grows by two pixels a frame. It has a key frame every
/// twenty frames, as encoders make them, and pictures that are stored in the order that the encoder likes.
class ABarClip : public ClipSourceTest {
protected:
    /// An H.264 MP4 file that can play before it has all come.
    static constexpr const char *playsAsItComes = "-c:v libx264 -preset veryfast -movflags +faststart";

    /// So many frames at `rate` a second, as ffmpeg writes it, of pictures of `size`, with the filters of `grain` over
    /// the bar; in a file of that name, encoded with the settings of its codec and container.
    ABarClip(const QString &rate, int frames, const QString &file = "bars.mp4",
             const QString &settings = playsAsItComes, const QString &size = "256x32", const QString &grain = "")
        : packets(serveEncoded(file,
                               "-f lavfi -i nullsrc=size=" + size + ":rate=" + rate +
                                   ",geq=lum=if(lt(X\\,8+2*N)\\,235\\,16):cb=128:cr=128" + grain + " -frames:v " +
                                   QString::number(frames) + " -g 20 -keyint_min 20 -sc_threshold 0",
                               settings))
    {
        EXPECT_EQ(packets.size(), frames);
    }

    /// Which frame a picture shows, from the length of its bar.
    static int frameOf(const QImage &picture)
    {
        int white = 0;
        for (int x = 0; x < picture.width(); ++x)
            white += qGray(picture.pixel(x, picture.height() / 2)) > 128 ? 1 : 0;
        return (white - 8 + 1) / 2;
    }
    /// Whether a picture shows a frame whole: each of its rows white up to the same place and black after it. One
    /// decoded without the key frame before it comes grey and smeared.
    static bool isWhole(const QImage &picture)
    {
        std::optional<int> barEnd;
        for (int y = 0; y < picture.height(); ++y) {
            int x = 0;
            while (x < picture.width() && qGray(picture.pixel(x, y)) > 192)
                ++x;
            if (barEnd.value_or(x) != x)
                return false;
            barEnd = x;
            for (; x < picture.width(); ++x) {
                if (qGray(picture.pixel(x, y)) >= 64)
                    return false;
            }
        }
        return barEnd.has_value();
    }
    /// Opens the clip, and starts the media plugin's engine over it, playing or paused.
    void start(bool playing)
    {
        open();
        auto *create = Plugins::function<CreateVideoEngine>("media", "norvedCreateVideoEngine");
        ASSERT_TRUE(create);
        noted.emplace(*source);
        engine.reset(create(&*noted, false,
                            {[this](const QImage &picture) {
                                 if (shown.empty())
                                     lengthAtFirstPicture = engine->duration();
                                 shown.emplace_back(frameOf(picture), engine->position());
                                 whole.push_back(isWhole(picture));
                                 if (pictureShown)
                                     pictureShown();
                             },
                             [this] { toldLengths.push_back(engine->duration()); },
                             [this](bool broken) { finished.push_back(broken); }}));
        playing ? engine->play() : engine->pause();
    }

    /// Where a seek landed: the picture's frame, where the engine stood when it showed, and the least place that the
    /// engine reported from the seek until then.
    struct Landing {
        int frame;
        qint64 position;
        qint64 leastReported;
    };

    /// Seeks to `target`, exactly unless told otherwise, and waits for the picture where it landed: the first that
    /// shows after the seek, passing over those that were still on their way from where the player stood, while it
    /// plays or before it showed a picture.
    std::optional<Landing> seekAndLand(qint64 target, bool playing, VideoEngine::Seek how = VideoEngine::Seek::Exact)
    {
        const std::size_t shownBefore = shown.size();
        const int from = shown.empty() ? 0 : shown.back().first;
        const bool passesOver = playing || shown.empty();
        engine->seek(target, how);
        qint64 leastReported = target;
        const auto landed = [&]() -> std::optional<Landing> {
            for (std::size_t each = shownBefore; each < shown.size(); ++each) {
                const auto [frame, position] = shown[each];
                if (!passesOver || frame < from || frame > from + 3)
                    return Landing{frame, position, leastReported};
            }
            return {};
        };
        waitFor(
            [&] {
                leastReported = std::min(leastReported, engine->position());
                return landed().has_value() || !finished.empty();
            },
            60'000);
        return landed();
    }

    /// That the engine told the clip's whole length of `clipMillis` as the first picture showed, the first at
    /// `firstPicture`; and that a click a quarter, half or three quarters along the track shows the picture of that
    /// place in the clip, and one at its end the last picture.
    void expectWholeLengthFromTheStart(qint64 clipMillis, qint64 frameMillis, qint64 firstPicture = 0)
    {
        EXPECT_NEAR(double(lengthAtFirstPicture), double(clipMillis + firstPicture), double(frameMillis))
            << "the length at the first picture";
        for (const int quarters : {1, 2, 3}) {
            const std::optional<Landing> landed = seekAndLand(engine->duration() * quarters / 4, false);
            ASSERT_TRUE(landed) << noLanding();
            EXPECT_NEAR(landed->frame, (double(clipMillis) * quarters / 4 - firstPicture) / frameMillis, 1)
                << quarters << " quarters along";
        }
        const std::optional<Landing> landed = seekAndLand(engine->duration(), false);
        ASSERT_TRUE(landed) << noLanding();
        EXPECT_EQ(landed->frame, clipMillis / frameMillis - 1) << "at the end";
    }

    /// Why no picture showed where a seek went.
    std::string noLanding() const
    {
        return "no picture where the seek landed; " + std::to_string(finished.size()) + " finished, at " +
               std::to_string(engine->position());
    }

    const std::vector<Packet> packets;
    std::optional<NotedSource> noted;
    /// Each picture's frame and where the engine stood when it was shown; and whether it showed whole.
    std::vector<std::pair<int, qint64>> shown;
    std::vector<bool> whole;
    /// Called as each picture shows.
    std::function<void()> pictureShown;
    /// Each finish, and whether it was broken.
    std::vector<bool> finished;
    /// The clip's length each time that the engine told of a change, and as the first picture showed.
    std::vector<qint64> toldLengths;
    qint64 lengthAtFirstPicture = -1;
    /// Goes first, while what it reads is still there.
    std::unique_ptr<VideoEngine> engine;
};

/// Twelve seconds at ten frames a second, with a key frame every two seconds.
class AKeyFrameEveryTwoSeconds : public ABarClip {
protected:
    static constexpr qint64 frameMillis = 100;

    explicit AKeyFrameEveryTwoSeconds(const QString &file = "bars.mp4", const QString &settings = playsAsItComes)
        : ABarClip("10", 120, file, settings)
    {
        for (const Packet &packet : packets) {
            if (packet.key)
                keyOffsets[packet.millis] = packet.offset;
        }
        EXPECT_EQ(keyOffsets.size(), 6);
    }

    /// Where the key frame at or before `millis` begins.
    qint64 keyOffsetBefore(qint64 millis) const { return std::prev(keyOffsets.upper_bound(millis))->second; }

    std::map<qint64, qint64> keyOffsets;
};

struct LandingCase {
    const char *name;
    /// Where the player seeks, one after the other, each once the last has landed.
    std::vector<qint64> seeks;
};

class APlayerSeeking : public AKeyFrameEveryTwoSeconds,
                       public testing::WithParamInterface<std::tuple<LandingCase, bool>> {};

} // namespace

// A seek lands where it was asked, paused or playing, between key frames too: the engine stands there, shows the
// picture of that place, and reads from the key frame before it, as a seek to that key frame would.
TEST_P(APlayerSeeking, LandsWhereItWasAsked)
{
    const LandingCase &landing = std::get<0>(GetParam());
    const bool playing = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(start(playing));
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));

    for (const qint64 target : landing.seeks) {
        SCOPED_TRACE(target);
        const std::size_t readsBefore = noted->served.size();
        const qint64 standing = engine->position();
        const std::optional<Landing> landed = seekAndLand(target, playing);
        ASSERT_TRUE(landed) << noLanding();
        EXPECT_EQ(landed->frame, target / frameMillis);
        EXPECT_GE(landed->position, target);
        EXPECT_GE(landed->leastReported, std::min(standing, target)) << "the track went back to the start on the way";
        if (!playing) {
            EXPECT_LT(landed->position, target + frameMillis);
        }
        // Reads that were asked for before the seek may still be served after it: the seek's own begin where the
        // reading jumps.
        const auto read = noted->served.sliced(qsizetype(readsBefore) - 1);
        const auto jump = std::ranges::adjacent_find(
            read, [](const auto &last, const auto &next) { return next.first != last.first + last.second; });
        ASSERT_NE(jump, read.end()) << "nothing read for the seek";
        EXPECT_EQ(std::next(jump)->first, keyOffsetBefore(target)) << "not read from the key frame before";
    }
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(finished, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Seeks, APlayerSeeking,
    testing::Combine(testing::Values(LandingCase{"OntoAKeyFrame", {4000}}, LandingCase{"ASecondPastAKeyFrame", {5000}},
                                     // Each step is shorter than the distance between key frames.
                                     LandingCase{"StepsForwardBetweenKeyFrames", {4500, 5300, 5800}}),
                     testing::Bool()),
    [](const auto &each) {
        return std::string(std::get<0>(each.param).name) + (std::get<1>(each.param) ? "Playing" : "Paused");
    });

namespace {

struct EndCase {
    const char *name;
    /// The clip's frames a second, as ffmpeg writes them, and its frames.
    const char *rate;
    int frames;
    /// How far before the end of the clip the seek goes.
    qint64 beforeTheEnd;
};

class APausedPlayerSeekingNearTheEnd : public ABarClip, public testing::WithParamInterface<EndCase> {
protected:
    APausedPlayerSeekingNearTheEnd() : ABarClip(GetParam().rate, GetParam().frames) {}
};

} // namespace

// Paused, a seek to the very end, as a click on the track's last pixels makes, shows the clip's last picture and the
// end's time; half a second before it shows the picture there. Played on from there, the clip ends.
TEST_P(APausedPlayerSeekingNearTheEnd, ShowsThePictureThereAndEndsWhenPlayed)
{
    const EndCase &near = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));
    const qint64 end = engine->duration();
    const QStringList rate = QString(near.rate).split('/');
    const double frameMillis = 1000 * rate.value(1, "1").toDouble() / rate[0].toDouble();
    ASSERT_NEAR(double(end), near.frames * frameMillis, 1) << "the clip's length";
    const qint64 target = end - near.beforeTheEnd;
    const std::optional<Landing> landed = seekAndLand(target, false);
    ASSERT_TRUE(landed) << noLanding();
    EXPECT_EQ(landed->frame, std::min(int(double(target) / frameMillis), near.frames - 1));
    EXPECT_EQ(engine->position(), target);
    EXPECT_THAT(finished, testing::IsEmpty());
    engine->play();
    ASSERT_TRUE(waitFor([&] { return !finished.empty(); }, 60'000)) << "at " << engine->position();
    EXPECT_THAT(finished, testing::ElementsAre(false));
}

INSTANTIATE_TEST_SUITE_P(Seeks, APausedPlayerSeekingNearTheEnd,
                         testing::Values(EndCase{"ToTheEnd", "10", 120, 0},
                                         EndCase{"HalfASecondBefore", "10", 120, 500},
                                         // Its length, in the file's own thousandths of a second, ends a third of a
                                         // millisecond after its last picture.
                                         EndCase{"ToTheEndOfAClipLongerThanItsPictures", "30000/1001", 40, 0}),
                         [](const auto &each) { return std::string(each.param.name); });

namespace {

struct EarlySeekCase {
    const char *name;
    /// How fast the school sends the first range that the clip is read from; 0 for as fast as the others.
    qint64 firstRangeBytesPerSecond;
    /// Whether the seek is asked at once, before the first picture, or once it has shown.
    bool beforeTheFirstPicture;
};

class APlayerSeekingAsItStarts : public AKeyFrameEveryTwoSeconds,
                                 public testing::WithParamInterface<std::tuple<EarlySeekCase, bool>> {
protected:
    /// Sends the first range as the case says, and those after it at once.
    void serveTheFirstRangeAsTheCaseSays()
    {
        const qint64 slowly = std::get<0>(GetParam()).firstRangeBytesPerSecond;
        server.replace("/clip.mp4", [this, slowly,
                                     first = std::make_shared<std::atomic<bool>>(true)](const sandbox::Request &) {
            return Reply{200, clip, "video/mp4", {}, first->exchange(false) && slowly ? slowly : 8 * megabyte, traffic};
        });
    }
};

} // namespace

// A seek asked before the first picture, however long that takes on a slow network, lands where it was asked once the
// clip can be shown, paused or playing; meanwhile the engine stands where it was asked to go. Asked once the first
// picture has shown, it lands as ever.
TEST_P(APlayerSeekingAsItStarts, LandsWhereItWasAsked)
{
    const EarlySeekCase &early = std::get<0>(GetParam());
    const bool playing = std::get<1>(GetParam());
    serveTheFirstRangeAsTheCaseSays();
    ASSERT_NO_FATAL_FAILURE(start(playing));
    if (!early.beforeTheFirstPicture) {
        ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));
    }
    const qint64 target = 9000;
    const std::optional<Landing> landed = seekAndLand(target, playing);
    ASSERT_TRUE(landed) << noLanding();
    EXPECT_EQ(landed->frame, target / frameMillis);
    EXPECT_GE(landed->position, target);
    EXPECT_GE(landed->leastReported, target) << "the track went back on the way";
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(finished, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Seeks, APlayerSeekingAsItStarts,
    testing::Combine(testing::Values(EarlySeekCase{"BeforeTheFirstPictureOverASlowFirstRange", 2 * kilobyte, true},
                                     EarlySeekCase{"AfterTheFirstPictureOverASlowFirstRange", 2 * kilobyte, false},
                                     // Just after the engine was started, the pipeline is still settling.
                                     EarlySeekCase{"BeforeTheFirstPicture", 0, true}),
                     testing::Bool()),
    [](const auto &each) {
        return std::string(std::get<0>(each.param).name) + (std::get<1>(each.param) ? "Playing" : "Paused");
    });

namespace {

/// Watches from a thread of its own that the main thread keeps turning. A main thread that waits on itself would never
/// come back to fail the test, so the watch fails it and ends the program, saying where it stood still.
class MainThreadWatch {
public:
    explicit MainThreadWatch(const char *doing) : doing_(doing)
    {
        QObject::connect(&beat_, &QTimer::timeout, [this] { lastBeat_ = Clock::now().time_since_epoch().count(); });
        beat_.start(10);
        watcher_ = std::thread([this] { watch(); });
    }
    ~MainThreadWatch()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_one();
        watcher_.join();
    }
    MainThreadWatch(const MainThreadWatch &) = delete;
    MainThreadWatch &operator=(const MainThreadWatch &) = delete;

    /// Far beyond any turn of a loaded machine under a sanitizer, and far below the run's own time limit.
    static constexpr std::chrono::seconds standingLimit{20};

private:
    using Clock = std::chrono::steady_clock;

    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!stopped_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping_; })) {
            const Clock::time_point last{Clock::duration(lastBeat_.load())};
            if (Clock::now() - last > standingLimit) {
                ADD_FAILURE() << "the main thread stood still for " << standingLimit.count() << " s " << doing_;
                std::fflush(stdout);
                std::_Exit(1);
            }
        }
    }

    const char *doing_;
    QTimer beat_;
    std::atomic<Clock::rep> lastBeat_ = Clock::now().time_since_epoch().count();
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread watcher_;
};

struct ContainerCase {
    const char *name;
    /// The clip's file, whose ending names its container, and the settings of its codec and container.
    const char *file;
    const char *settings;
    /// Where its first picture shows, in milliseconds.
    qint64 firstPicture = 0;
    /// Whether the clip tells its whole length before it plays, in its header or at its end.
    bool tellsItsLength = true;
};

const char *const h264 = "-c:v libx264 -preset veryfast", *const vp8 = "-c:v libvpx -b:v 1M -crf 4";

class AClipInAContainer : public AKeyFrameEveryTwoSeconds,
                          public testing::WithParamInterface<std::tuple<ContainerCase, bool>> {
protected:
    AClipInAContainer()
        : AKeyFrameEveryTwoSeconds(std::get<0>(GetParam()).file,
                                   QString(std::get<0>(GetParam()).settings).replace("h264", h264).replace("vp8", vp8))
    {
    }
    /// The frame that shows at `millis`: the last that the clip's times place at or before it.
    int frameShownAt(qint64 millis) const
    {
        return int(std::ranges::count_if(packets, [&](const Packet &packet) { return packet.millis <= millis; })) - 1;
    }
};

struct TurnCase {
    const char *name;
    /// How the clip is remuxed: with ffmpeg's metadata for a display matrix, or none.
    const char *metadata = "";
    /// Or a display matrix written into the track's header as its first two rows, a b c d, in units.
    std::array<int, 4> matrix = {1, 0, 0, 1};
    /// A turn that the pictures are told of for the whole clip besides, before the first, as GStreamer's
    /// `image-orientation` tag; none when null.
    const char *clipWide = nullptr;
};

/// The clip-wide turn that the pictures of every pipeline are told of from now on, and the pads that have told it.
std::atomic<const char *> clipWideTurn = nullptr;
std::mutex toldPadsMutex;
std::set<GstPad *> toldPads;

/// Before a pad hands an app sink a buffer, it tells it the clip-wide turn once.
void tellTheClipWideTurn(GstTracer *, guint64, GstPad *pad, GstBuffer *)
{
    const char *turn = clipWideTurn;
    if (!turn)
        return;
    GstPad *peer = gst_pad_get_peer(pad);
    if (!peer)
        return;
    GstElement *sink = gst_pad_get_parent_element(peer);
    gst_object_unref(peer);
    GstElementFactory *factory = sink ? gst_element_get_factory(sink) : nullptr;
    const bool toASink = factory && std::string_view(GST_OBJECT_NAME(factory)) == "appsink";
    if (sink)
        gst_object_unref(sink);
    {
        const std::lock_guard lock(toldPadsMutex);
        if (!toASink || !toldPads.insert(pad).second)
            return;
    }
    GstTagList *tags = gst_tag_list_new(GST_TAG_IMAGE_ORIENTATION, turn, nullptr);
    gst_tag_list_set_scope(tags, GST_TAG_SCOPE_GLOBAL);
    gst_pad_push_event(pad, gst_event_new_tag(tags));
}

/// Tells the pictures of every pipeline from now on of `turn` for the whole clip; of nothing when null.
void tellClipWideTurn(const char *turn)
{
    static std::once_flag hooked;
    std::call_once(hooked, [] { hookPipelines("pad-push-pre", G_CALLBACK(&tellTheClipWideTurn)); });
    const std::lock_guard lock(toldPadsMutex);
    toldPads.clear();
    clipWideTurn = turn;
}

/// A 320 × 240 clip with a white block in the top left corner of its stored pictures, remuxed as a phone stores one.
class ATurnedClip : public ClipSourceTest, public testing::WithParamInterface<TurnCase> {
protected:
    ATurnedClip()
    {
        const QString plain = root.scratchPath("plain.mp4"), turned = root.scratchPath("turned.mp4");
        ffmpeg("-f lavfi -i color=c=0x202020:size=320x240:rate=10,drawbox=w=64:h=48:color=white:t=fill -frames:v 10 "
               "-c:v libx264 -preset veryfast -g 5 -pix_fmt yuv420p -movflags +faststart " +
               plain);
        ffmpeg("-i " + plain + " -c copy " + GetParam().metadata + ' ' + turned);
        QFile file(turned);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        if (GetParam().matrix != TurnCase{}.matrix) {
            // A version 0 header: the matrix follows 36 bytes of times, ids and volume.
            const qsizetype header = bytes.indexOf("tkhd");
            EXPECT_TRUE(header > 0 && bytes[header + 4] == 0);
            const auto [a, b, c, d] = GetParam().matrix;
            // Moved back onto the picture where it takes it off.
            const int dx = (a < 0 ? 320 : 0) + (c < 0 ? 240 : 0), dy = (b < 0 ? 320 : 0) + (d < 0 ? 240 : 0);
            const std::array<int, 9> matrix = {a << 16, b << 16, 0, c << 16, d << 16, 0, dx << 16, dy << 16, 1 << 30};
            for (std::size_t each = 0; each < matrix.size(); ++each)
                qToBigEndian(matrix[each], bytes.data() + header + 44 + 4 * qsizetype(each));
            file.seek(0);
            file.write(bytes);
        }
        file.close();
        serve(bytes);
        ffmpeg("-i " + turned + " -frames:v 1 " + root.scratchPath("shown.png"));
        shownByFfmpeg = QImage(root.scratchPath("shown.png"));
    }

    /// Where the white block stands: "top left", "bottom right" and so on; "" in none or more than one corner.
    static QString blockCorner(const QImage &picture)
    {
        QStringList corners;
        for (const bool bottom : {false, true}) {
            for (const bool right : {false, true}) {
                const QPoint inside(right ? picture.width() - 8 : 8, bottom ? picture.height() - 8 : 8);
                if (qGray(picture.pixel(inside)) > 200)
                    corners << QString(bottom ? "bottom " : "top ") + (right ? "right" : "left");
            }
        }
        return corners.size() == 1 ? corners[0] : "";
    }

    QImage shownByFfmpeg;
};

} // namespace

// Whatever the container, a seek lands while the main thread keeps turning, playing or paused. Without an index, a
// Matroska or WebM demuxer reads the clip to find the place while it takes the seek, and the bytes that it waits for
// come only from the main thread.
TEST_P(AClipInAContainer, IsSeekedWhileTheMainThreadTurns)
{
    const bool playing = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(start(true));
    ASSERT_TRUE(waitFor([&] { return shown.size() >= 5; }, 60'000));
    if (!playing)
        engine->pause();
    const MainThreadWatch watch("while a seek was made");
    const qint64 target = 6000;
    // Pictures on their way from where it stood are passed over, paused too.
    const std::optional<Landing> landed = seekAndLand(target, true);
    ASSERT_TRUE(landed) << noLanding();
    EXPECT_EQ(landed->frame, frameShownAt(target));
    EXPECT_GE(landed->position, target);
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(finished, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Seeks, AClipInAContainer,
    testing::Combine(testing::Values(
                         // As a browser's recorder writes them, and ffmpeg for a live stream.
                         ContainerCase{"MatroskaWithoutCues", "bars.mkv", "h264 -live 1"},
                         ContainerCase{"WebMWithoutCues", "bars.webm", "vp8 -live 1"},
                         ContainerCase{"WebMWithCues", "bars.webm", "vp8"},
                         ContainerCase{"Mp4WithItsIndexAtTheEnd", "bars.mp4", "h264"},
                         // Its first picture shows a fifth of a second in.
                         ContainerCase{"FragmentedMp4", "bars.mp4", "h264 -movflags frag_keyframe+empty_moov"},
                         // Its demuxer reads the clip to find the place, as Matroska does without an index.
                         ContainerCase{"Ogg", "bars.ogg", "-c:v libtheora -q:v 10"}),
                     testing::Bool()),
    [](const auto &each) {
        return std::string(std::get<0>(each.param).name) + (std::get<1>(each.param) ? "Playing" : "Paused");
    });

namespace {

/// Twelve seconds at twenty-five frames a second, a key frame every twenty frames, in the container of the case.
class AClipSoughtByItsPictures : public ABarClip, public testing::WithParamInterface<ContainerCase> {
protected:
    static constexpr qint64 frameMillis = 40, clipMillis = 12'000;
    /// How far the length may be off where the demuxer estimates it from the clip's size, as the MPEG-TS one does.
    static constexpr qint64 lengthEstimated = 150;
    static constexpr int keyFrameEvery = 20;

    AClipSoughtByItsPictures()
        : ABarClip("25", int(clipMillis / frameMillis), GetParam().file,
                   QString(GetParam().settings).replace("h264", h264).replace("vp8", vp8), "640x32")
    {
    }
    /// The key frame that a seek to `millis` lands on.
    int keyFrameBefore(qint64 millis) const
    {
        return int(std::max<qint64>(millis - GetParam().firstPicture, 0) / frameMillis) / keyFrameEvery * keyFrameEvery;
    }
};

} // namespace

// Paused, as a user who looks for a place: an exact seek shows the picture of the place asked, and the engine stands
// there; a seek to a key frame shows the key frame before the place, and so does each of a drag's seeks, each asked as
// the last one's picture shows; every picture whole, and those played on from a key frame too. Played on to its end,
// the clip is as long as its pictures.
TEST_P(AClipSoughtByItsPictures, ShowsEachSeeksPictureWholeAndTellsItsLength)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));
    // Where the clip tells its whole length, the track has it from the first picture on, and a click a quarter,
    // half or three quarters along it shows the picture of that place in the clip.
    if (GetParam().tellsItsLength) {
        ASSERT_NO_FATAL_FAILURE(expectWholeLengthFromTheStart(clipMillis, frameMillis, GetParam().firstPicture));
    }
    for (const qint64 target : {6000, 8300, 2020}) {
        const std::optional<Landing> landed = seekAndLand(target, false);
        ASSERT_TRUE(landed) << noLanding();
        EXPECT_EQ(landed->frame, (target - GetParam().firstPicture) / frameMillis) << "an exact seek to " << target;
        EXPECT_TRUE(whole.back()) << "an exact seek's picture at " << target;
        EXPECT_GE(engine->position(), target);
        EXPECT_LT(engine->position(), target + frameMillis);
    }
    const std::optional<Landing> landed = seekAndLand(8300, false, VideoEngine::Seek::ToKeyFrame);
    ASSERT_TRUE(landed) << noLanding();
    EXPECT_EQ(landed->frame, keyFrameBefore(8300)) << "a seek to a key frame";
    EXPECT_TRUE(whole.back()) << "a key frame's picture";

    // Across the track, as a drag seeks.
    std::vector<qint64> drag;
    for (qint64 target = 250; target < clipMillis - 1000; target += 500)
        drag.push_back(target);
    std::size_t asked = 0;
    const std::size_t shownBefore = shown.size();
    pictureShown = [&] {
        if (asked < drag.size())
            engine->seek(drag[asked++], VideoEngine::Seek::ToKeyFrame);
    };
    pictureShown();
    EXPECT_TRUE(waitFor([&] { return shown.size() >= shownBefore + drag.size(); }, 60'000))
        << shown.size() - shownBefore << " of " << drag.size() << " pictures";
    pictureShown = nullptr;
    int broken = 0;
    for (std::size_t seek = 0; seek < drag.size() && shownBefore + seek < shown.size(); ++seek) {
        EXPECT_EQ(shown[shownBefore + seek].first, keyFrameBefore(drag[seek])) << "a drag's seek to " << drag[seek];
        broken += whole[shownBefore + seek] ? 0 : 1;
    }
    EXPECT_EQ(broken, 0) << "of " << drag.size() << " pictures while dragging";

    // Near its end the clip is longer than the demuxer first estimated, where it tells no length: the track is told.
    ASSERT_TRUE(seekAndLand(clipMillis - 500, false)) << noLanding();
    EXPECT_TRUE(waitFor([&] { return engine->duration() >= clipMillis - lengthEstimated; }, 60'000));
    EXPECT_TRUE(waitFor([&] { return toldLengths.back() == engine->duration(); }))
        << "told of " << toldLengths.back() << " ms, not " << engine->duration();

    // Played on from a key frame, up to the end.
    ASSERT_TRUE(seekAndLand(clipMillis - 1500, false, VideoEngine::Seek::ToKeyFrame)) << noLanding();
    const std::size_t playedFrom = shown.size() - 1;
    engine->play();
    qint64 length = 0;
    waitFor(
        [&] {
            length = engine->duration();
            return !finished.empty();
        },
        60'000);
    EXPECT_NEAR(double(length), double(clipMillis), double(lengthEstimated)) << "the clip's length";
    EXPECT_GT(shown.size(), playedFrom + 10);
    EXPECT_EQ(std::count(whole.begin() + qsizetype(playedFrom), whole.end(), false), 0) << "broken pictures played";
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(finished, testing::ElementsAre(false));
}

INSTANTIATE_TEST_SUITE_P(
    Seeks, AClipSoughtByItsPictures,
    testing::Values(
        // As a camcorder writes it, and with the four bytes of a time before each packet, as a disc keeps it: its
        // length is estimated from its size.
        ContainerCase{"MpegTs", "bars.ts", "h264", 0, false},
        ContainerCase{"MpegTsOf192BytePackets", "bars.m2ts", "h264 -mpegts_m2ts_mode 1", 0, false},
        // As a live recorder writes it: neither its length nor an index, which its last cluster tells.
        ContainerCase{"MatroskaWithoutCues", "bars.mkv", "h264 -live 1"},
        // Its first picture shows two frames in.
        ContainerCase{"FragmentedMp4", "bars.mp4", "h264 -movflags frag_keyframe+empty_moov", 2 * 40},
        ContainerCase{"Mp4", "bars.mp4", "h264 -movflags +faststart"}, ContainerCase{"WebM", "bars.webm", "vp8"},
        ContainerCase{"Ogg", "bars.ogg", "-c:v libtheora -q:v 10"}),
    [](const auto &each) { return std::string(each.param.name); });

namespace {

/// Twelve seconds of ffmpeg's moving test picture at twenty-five frames a second, a key frame every fifty frames and
/// pictures between them drawn from those before and after, as an encoder makes them by default.
class AMovingClip : public ClipSourceTest, public testing::WithParamInterface<ContainerCase> {
protected:
    static constexpr qint64 frameMillis = 40;
    static constexpr int keyFrameEvery = 50;

    AMovingClip()
        : packets(serveEncoded(GetParam().file,
                               "-f lavfi -i testsrc2=size=320x180:rate=25 -t 12 -c:v libx264 -g 50 -keyint_min 50 "
                               "-sc_threshold 0",
                               GetParam().settings))
    {
    }
    const std::vector<Packet> packets;
};

} // namespace

// A drag's seeks over a clip whose pictures are drawn from those before and after them each show the key frame before
// the place, whole, as ffmpeg decodes it: the pictures between the key frame and the place are not passed over, since
// those after the place are drawn from them.
TEST_P(AMovingClip, ShowsTheKeyFrameBeforeEachOfADragsPlacesWhole)
{
    const std::vector<qint64> drag = {2300, 5900, 7100, 10700};
    std::vector<int> keyFrames(drag.size());
    std::ranges::transform(drag, keyFrames.begin(),
                           [](qint64 place) { return int(place / frameMillis) / keyFrameEvery * keyFrameEvery; });
    const std::map<int, QImage> expected = decodedByFfmpeg(GetParam().file, keyFrames);
    std::vector<QImage> shown;
    const std::unique_ptr<VideoEngine> engine = startPaused([&](const QImage &picture) { shown.push_back(picture); });
    ASSERT_TRUE(engine);
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));
    for (std::size_t each = 0; each < drag.size(); ++each) {
        const std::size_t before = shown.size();
        engine->seek(drag[each], VideoEngine::Seek::ToKeyFrame);
        ASSERT_TRUE(waitFor([&] { return shown.size() > before; }, 60'000)) << "no picture for " << drag[each];
        EXPECT_LT(largestBlockDifference(shown[before], expected.at(keyFrames[each])), 8)
            << "the picture for " << drag[each] << " against frame " << keyFrames[each];
    }
}

INSTANTIATE_TEST_SUITE_P(Seeks, AMovingClip,
                         testing::Values(ContainerCase{"Mp4", "moving.mp4", "-movflags +faststart"},
                                         ContainerCase{"MpegTs", "moving.ts", ""},
                                         ContainerCase{"MatroskaWithoutCues", "moving.mkv", "-live 1"}),
                         [](const auto &each) { return std::string(each.param.name); });

// A key frame followed by more than the engine holds back before the place, as in a clip of the highest quality with
// few key frames: the engine shows the key frame, whole, and played on, passes over the pictures drawn from what it
// could not hold, up to the next key frame.
TEST_F(ClipSourceTest, ShowsOnlyWholePicturesWhereALongRunFromAKeyFrameIsCut)
{
    const QString file = "long-run.mp4";
    // About 110 kB a picture, and a key frame every five seconds.
    serveEncoded(file, "-f lavfi -i testsrc2=size=1920x1080:rate=25 -t 6 -c:v libx264 -preset veryfast -qp 0 -g 125 "
                       "-keyint_min 125 -sc_threshold 0");
    const std::map<int, QImage> expected = decodedByFfmpeg(file, {0, 125}, true);
    std::vector<std::pair<QImage, qint64>> shown;
    std::unique_ptr<VideoEngine> engine;
    engine = startPaused([&](const QImage &picture) { shown.emplace_back(picture, engine->position()); });
    ASSERT_TRUE(engine);
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));
    const std::size_t landed = shown.size();
    engine->seek(4800, VideoEngine::Seek::ToKeyFrame);
    ASSERT_TRUE(waitFor([&] { return shown.size() > landed; }, 60'000));
    EXPECT_LT(largestBlockDifference(shown[landed].first, expected.at(0)), 8) << "the key frame";
    // What the engine held of the run, three seconds and more, plays; then the next key frame shows.
    engine->play();
    const auto pastTheRun = [&] {
        return std::ranges::find_if(shown, [](const auto &each) { return each.second > 3500; });
    };
    ASSERT_TRUE(waitFor([&] { return pastTheRun() != shown.end(); }, 60'000));
    EXPECT_LT(largestBlockDifference(pastTheRun()->first, expected.at(125)), 8)
        << "the first picture past what was held, at " << pastTheRun()->second << " ms";
    engine.reset();
}

namespace {

class AClipWithoutAnIndex : public AKeyFrameEveryTwoSeconds {
protected:
    AClipWithoutAnIndex() : AKeyFrameEveryTwoSeconds("bars.mkv", QString(h264) + " -live 1") {}
};

/// The app sources that have been stopped, and how many of them were started again.
std::mutex stoppedSourcesMutex;
std::set<GstElement *> stoppedSources;
std::atomic<int> restartedSources = 0;

void noteSourceState(GstTracer *, guint64, GstElement *element, GstStateChange change)
{
    GstElementFactory *factory = gst_element_get_factory(element);
    if (!factory || std::string_view(GST_OBJECT_NAME(factory)) != "appsrc")
        return;
    const std::lock_guard lock(stoppedSourcesMutex);
    if (change == GST_STATE_CHANGE_READY_TO_NULL)
        stoppedSources.insert(element);
    else if (change == GST_STATE_CHANGE_NULL_TO_READY && stoppedSources.contains(element))
        ++restartedSources;
}

/// Notes, from here on, every app source in the process that is started again once it has been stopped.
void watchSourceRestarts()
{
    static std::once_flag hooked;
    std::call_once(hooked, [] { hookPipelines("element-change-state-pre", G_CALLBACK(&noteSourceState)); });
    const std::lock_guard lock(stoppedSourcesMutex);
    stoppedSources.clear();
    restartedSources = 0;
}

struct LeavingCase {
    const char *name;
    bool playing;
    enum Seeking { None, Landed, WaitsForItsBytes } seeking = None;
};

class AClipWithoutAnIndexLeft : public AClipWithoutAnIndex, public testing::WithParamInterface<LeavingCase> {};

} // namespace

// Left while it plays or is paused, just as a seek has landed, or while a seek waits for the bytes that its demuxer
// reads to find the place, which never come, the engine goes at once, and nothing that it left behind calls it later.
// Its source, once stopped, stays stopped: as a seek lands the pipeline plays on from a thread of its own, which would
// start the source again in a mode that the demuxer does not read it in, and its thread and the demuxer's then now and
// then wait for each other for ever.
TEST_P(AClipWithoutAnIndexLeft, GoesAtOnceAndLeavesItsSourceStopped)
{
    const LeavingCase &leaving = GetParam();
    watchSourceRestarts();
    ASSERT_NO_FATAL_FAILURE(start(true));
    ASSERT_TRUE(waitFor([&] { return shown.size() >= 5; }, 60'000));
    if (!leaving.playing)
        engine->pause();
    const MainThreadWatch watch("while its engine was left");
    if (leaving.seeking == LeavingCase::Landed) {
        ASSERT_TRUE(seekAndLand(6000, leaving.playing)) << noLanding();
    } else if (leaving.seeking == LeavingCase::WaitsForItsBytes) {
        noted->holds = true;
        engine->seek(6000, VideoEngine::Seek::Exact);
        ASSERT_TRUE(waitFor([&] { return noted->held > 0; }, 60'000));
    }
    engine.reset();
    // What the engine's threads may still have queued.
    QCoreApplication::processEvents();
    EXPECT_THAT(finished, testing::IsEmpty());
    EXPECT_EQ(restartedSources, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeks, AClipWithoutAnIndexLeft,
                         testing::Values(LeavingCase{"WhilePlaying", true}, LeavingCase{"WhilePaused", false},
                                         LeavingCase{"AsASeekLandedPlaying", true, LeavingCase::Landed},
                                         LeavingCase{"AsASeekLandedPaused", false, LeavingCase::Landed},
                                         LeavingCase{"WhileASeekWaitsForItsBytes", true,
                                                     LeavingCase::WaitsForItsBytes}),
                         [](const auto &each) { return std::string(each.param.name); });

namespace {

using AClipWithoutAnIndexPaused = AClipWithoutAnIndex;

} // namespace

// Paused and played again while a seek waits for the bytes that its demuxer reads to find the place, the video answers
// at once: the seek holds the pipeline's state lock until those bytes come, and they come only from the main thread.
TEST_F(AClipWithoutAnIndexPaused, AndPlayedWhileASeekWaitsForItsBytesAnswersAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    ASSERT_TRUE(waitFor([&] { return shown.size() >= 5; }, 60'000));
    noted->holds = true;
    engine->seek(6000, VideoEngine::Seek::Exact);
    ASSERT_TRUE(waitFor([&] { return noted->held > 0; }, 60'000));
    const MainThreadWatch watch("while it was paused and played");
    engine->pause();
    EXPECT_FALSE(engine->isPlaying());
    engine->play();
    EXPECT_TRUE(engine->isPlaying());
    QCoreApplication::processEvents();
    engine.reset();
    EXPECT_THAT(finished, testing::IsEmpty());
}

namespace {

/// Twelve seconds at twenty-five frames a second in WebM with neither its length nor an index of its key frames, as a
/// browser's recorder writes a clip; with one key frame, at its start, as a recording at a few frames a second has.
/// Grain makes it as large as such a clip.
class ARecordedClip : public ABarClip {
protected:
    ARecordedClip()
        : ABarClip("25", 300, "bars.webm", "-c:v libvpx -b:v 2M -g 1000 -deadline realtime -cpu-used 8 -live 1",
                   "640x48", ",noise=alls=40:allf=t")
    {
    }
};

} // namespace

// Such a clip shows its first picture having read little more than its start and its end, where its length is told
// from its last cluster, and not back through it to the key frame, which would take minutes over a slow link. A seek
// still lands where it was asked, decoded from that key frame.
TEST_F(ARecordedClip, ShowsItsFirstPictureWithoutReadingBackThroughItAndIsSeekedAsEver)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));
    qint64 read = 0;
    for (const auto &[offset, length] : noted->served)
        read += length;
    EXPECT_LT(read, clip.size() / 3) << noted->served.size() << " reads before the first picture";
    const std::optional<Landing> landed = seekAndLand(8000, false);
    ASSERT_TRUE(landed) << noLanding();
    EXPECT_EQ(landed->frame, 200);
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(finished, testing::IsEmpty());
}

namespace {

/// A Matroska element's id or size at `at`, and how many bytes it takes; a size drops its marker.
std::pair<quint64, int> ebmlNumber(const QByteArray &bytes, qsizetype at, bool id)
{
    const auto first = quint8(bytes[at]);
    const int width = std::countl_zero(first) + 1;
    quint64 value = id ? first : first & (0xFFU >> width);
    for (int each = 1; each < width; ++each)
        value = value << 8 | quint8(bytes[at + each]);
    return {value, width};
}

/// The Matroska clip with the size of each of its clusters unknown, as a browser's recorder writes them: its header,
/// and its segment's elements one after the other.
QByteArray withClustersOfUnknownSize(const QByteArray &clip)
{
    QByteArray written;
    qsizetype at = 0;
    const auto element = [&](bool descends) {
        const auto [id, idWidth] = ebmlNumber(clip, at, true);
        const auto [size, sizeWidth] = ebmlNumber(clip, at + idWidth, false);
        const bool cluster = id == 0x1F43B675;
        written += clip.mid(at, idWidth) +
                   (cluster ? QByteArray::fromHex("01FFFFFFFFFFFFFF") : clip.mid(at + idWidth, sizeWidth));
        at += idWidth + sizeWidth;
        if (!descends) {
            written += clip.mid(at, qsizetype(size));
            at += qsizetype(size);
        }
    };
    element(false);
    element(true);
    while (at < clip.size())
        element(false);
    return written;
}

/// The Matroska clip, its clusters of unknown size, with the sound in its last cluster after the last picture moved
/// into a cluster of its own, as a live muxer writes it where the sound outlasts the pictures.
QByteArray withItsLastSoundAlone(const QByteArray &clip)
{
    const QByteArray clusterHeader = QByteArray::fromHex("1F43B67501FFFFFFFFFFFFFF");
    qsizetype at = clip.lastIndexOf(clusterHeader) + clusterHeader.size();
    const auto [timestampId, idWidth] = ebmlNumber(clip, at, true);
    const auto [timestampSize, sizeWidth] = ebmlNumber(clip, at + idWidth, false);
    EXPECT_EQ(timestampId, 0xE7U);
    const qsizetype timestampEnd = at + idWidth + sizeWidth + qsizetype(timestampSize);
    const qint64 time = clip.mid(at + idWidth + sizeWidth, qsizetype(timestampSize)).toHex().toLongLong(nullptr, 16);
    // Each block: where it starts, where its time relative to the cluster's lies, and its track.
    struct Block {
        qsizetype start, relative;
        int track;
    };
    std::vector<Block> blocks;
    for (at = timestampEnd; at < clip.size();) {
        const auto [id, width] = ebmlNumber(clip, at, true);
        const auto [size, widthOfSize] = ebmlNumber(clip, at + width, false);
        qsizetype block = at + width + widthOfSize;
        // A group's block is its first child, as ffmpeg writes it.
        if (id == 0xA0)
            block += 1 + ebmlNumber(clip, block + 1, false).second;
        blocks.push_back({at, block + 1, quint8(clip[block]) & 0x7F});
        at += width + widthOfSize + qsizetype(size);
    }
    const auto lastPicture =
        std::find_if(blocks.rbegin(), blocks.rend(), [](const Block &each) { return each.track == 1; });
    EXPECT_TRUE(lastPicture != blocks.rend() && lastPicture != blocks.rbegin()) << "no sound after the last picture";
    const auto firstAlone = lastPicture.base();
    const auto relativeAt = [&](qsizetype offset) {
        return qint16(quint16(quint8(clip[offset]) << 8 | quint8(clip[offset + 1])));
    };
    const qint64 soundTime = time + relativeAt(firstAlone->relative);
    QByteArray written = clip.first(firstAlone->start) + clusterHeader + QByteArray::fromHex("E788");
    for (int byte = 7; byte >= 0; --byte)
        written += char(soundTime >> (8 * byte) & 0xFF);
    QByteArray rest = clip.sliced(firstAlone->start);
    for (auto each = firstAlone; each != blocks.end(); ++each)
        qToBigEndian(qint16(relativeAt(each->relative) - (soundTime - time)),
                     rest.data() + (each->relative - firstAlone->start));
    return written + rest;
}

struct UntoldLengthCase {
    const char *name;
    const char *file;
    const char *settings;
    const char *grain = "";
    bool clustersOfUnknownSize = false;
    /// With twelve seconds of sound besides, muxed again with these settings, and the sound after the last picture in
    /// a cluster of its own.
    const char *withSound = nullptr;
};

/// Twelve seconds at twenty-five frames a second in Matroska or WebM that stores no length, nor an index.
class AClipThatStoresNoLength : public ABarClip, public testing::WithParamInterface<UntoldLengthCase> {
protected:
    static constexpr qint64 frameMillis = 40, clipMillis = 12'000;

    AClipThatStoresNoLength()
        : ABarClip("25", int(clipMillis / frameMillis), GetParam().file, GetParam().settings, "640x32",
                   GetParam().grain)
    {
        if (GetParam().withSound) {
            const QString muxed = root.scratchPath(QString("sound-") + GetParam().file);
            ffmpeg("-i " + root.scratchPath(GetParam().file) +
                   " -f lavfi -i sine=d=12 -map 0 -map 1 -c:v copy -c:a libopus " + GetParam().withSound + ' ' + muxed);
            QFile file(muxed);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            serve(withItsLastSoundAlone(withClustersOfUnknownSize(file.readAll())));
        } else if (GetParam().clustersOfUnknownSize) {
            serve(withClustersOfUnknownSize(clip));
        }
    }
};

} // namespace

// Its last cluster tells where it ends, however far back that cluster starts and whether or not it tells its size:
// the track has the clip's whole length from the first picture, and a click along it lands at that place in the clip.
TEST_P(AClipThatStoresNoLength, HasItsWholeLengthFromTheFirstPicture)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));
    // Twelve seconds of sound, and the encoder's delay of six and a half milliseconds; not the padding of the last
    // frame, which is not played.
    if (GetParam().withSound) {
        EXPECT_EQ(lengthAtFirstPicture, clipMillis + 7);
    }
    ASSERT_NO_FATAL_FAILURE(expectWholeLengthFromTheStart(clipMillis, frameMillis));
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(finished, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, AClipThatStoresNoLength,
    testing::Values(
        // As a browser's recorder writes it.
        UntoldLengthCase{"WebMOfClustersOfUnknownSize", "bars.webm", "-c:v libvpx -b:v 1M -crf 4 -live 1", "", true},
        UntoldLengthCase{"MatroskaOfClustersOfUnknownSize", "bars.mkv", "-c:v libx264 -preset veryfast -live 1", "",
                         true},
        // A key frame every five seconds, each starting a cluster, as a browser's recorder writes them; the sound
        // outlasts the pictures by a few milliseconds, and its last cluster holds that sound alone.
        UntoldLengthCase{"WebMWhoseLastClusterHoldsSoundAlone", "bars.webm",
                         "-c:v libvpx -b:v 1M -crf 4 -g 125 -keyint_min 125", "", true,
                         "-live 1 -cluster_time_limit 5000 -cluster_size_limit 100000000"},
        // One cluster of three megabytes: its start lies far further back than one read.
        UntoldLengthCase{"MatroskaOfOneLongCluster", "bars.mkv",
                         "-c:v libx264 -preset veryfast -qp 20 -g 1000 -live 1 -cluster_time_limit 100000 "
                         "-cluster_size_limit 100000000",
                         ",noise=alls=30:allf=t+u"}),
    [](const auto &each) { return std::string(each.param.name); });

// A player tells a clip's type by short reads at its start, its end and its middle before it plays from the start: each
// far read gets a range of its own, closed at its end, and the range of the start goes on without being asked again.
TEST_F(ClipSourceTest, ReadsAsideWhatATypeIsToldByAndFetchesTheStartOnce)
{
    serve(8 * megabyte);
    open();
    const qint64 end = clip.size(), middle = end / 2;
    EXPECT_EQ(read(0, 4096), clip.first(4096));
    EXPECT_EQ(read(end - 32, 32), clip.last(32));
    EXPECT_EQ(read(end - 128, 128), clip.last(128));
    for (const qint64 offset : {middle, middle + 2048, middle + 4096})
        EXPECT_EQ(read(offset, 4096), clip.sliced(offset, 4096)) << offset;
    EXPECT_EQ(readThrough(0, 2 * megabyte), 2 * megabyte);
    EXPECT_EQ(failures, 0);
    // Qt itself may send a request once more.
    QStringList asked = ranges();
    asked.removeDuplicates();
    EXPECT_EQ(asked.count("bytes=0-"), 1) << asked.join(' ').toStdString();
    EXPECT_EQ(asked.filter(QRegularExpression("-$")).size(), 1) << asked.join(' ').toStdString();
    EXPECT_EQ(asked.size(), 4) << asked.join(' ').toStdString();
}

// A read far away leaves the window that it jumped from kept; read there again, the clip is served from it and read on
// where it ends, not fetched a second time.
TEST_F(ClipSourceTest, ReadsOnFromAWindowLeftRatherThanFetchingItAgain)
{
    serve(24 * megabyte);
    open();
    ASSERT_EQ(readThrough(0, megabyte), megabyte);
    const qint64 far = 16 * megabyte;
    ASSERT_EQ(readThrough(far, far + 4 * piece), far + 4 * piece);
    // From inside what the first window had fetched, and far enough to go past it.
    const qint64 back = megabyte / 2, on = megabyte + ClipSource::aheadBytes + megabyte;
    EXPECT_EQ(readThrough(back, on), on);
    EXPECT_EQ(failures, 0);
    QStringList asked = ranges();
    asked.removeDuplicates();
    ASSERT_EQ(asked.size(), 3) << asked.join(' ').toStdString();
    EXPECT_EQ(asked[1], "bytes=" + QString::number(far) + '-');
    const qint64 readOnFrom = asked[2].sliced(6).chopped(1).toLongLong();
    EXPECT_GE(readOnFrom, megabyte) << "what the first window held was fetched again";
}

namespace {

/// What the source may hold at most: its window, what reads have left, and a read aside; with what a range brings
/// past the window's bound before it stands, and what a read just beyond the window waits for.
constexpr qint64 heldBound =
    ClipSource::aheadBytes + ClipSource::behindBytes + ClipSource::keptBytes + ClipSource::asideBytes + megabyte;

struct ReadingCase {
    const char *name;
    /// Where the reads go, one after the other, and what each reads there.
    qint64 from;
    qint64 step;
    int reads;
    qint64 reading;
};

class AReadingPattern : public ClipSourceTest, public testing::WithParamInterface<ReadingCase> {};

} // namespace

// Whatever the reads leave behind, the source holds no more than its bound; each is handed the clip's own bytes, and
// what the latest reads left is there for them again, fetched once.
TEST_P(AReadingPattern, HoldsNoMoreThanItsBound)
{
    const ReadingCase &reading = GetParam();
    serve(reading.from + reading.reads * reading.step + 4 * megabyte);
    open();
    qint64 mostHeld = 0;
    const auto readAt = [&](qint64 offset, qint64 length) {
        if (length > piece)
            EXPECT_EQ(readThrough(offset, offset + length), offset + length);
        else
            EXPECT_EQ(read(offset, length), clip.sliced(offset, length)) << offset;
        mostHeld = std::max(mostHeld, source->heldBytes());
    };
    for (int each = 0; each < reading.reads; ++each)
        readAt(reading.from + each * reading.step, reading.reading);
    EXPECT_LE(mostHeld, heldBound);
    // What the one before the last read, as far as a window keeps behind its reads, is still there: a range that
    // reads on from there begins beyond it.
    const qsizetype asked = server.requests(".mp4").size();
    const qint64 again = std::min(reading.reading, ClipSource::behindBytes),
                 from = reading.from + (reading.reads - 2) * reading.step + reading.reading - again;
    readAt(from, again);
    for (const sandbox::Request &request : server.requests(".mp4").sliced(asked))
        EXPECT_GE(request.headers.value("range").sliced(6).section('-', 0, 0).toLongLong(), from + again);
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Bounds, AReadingPattern,
                         testing::Values(
                             // As a player makes them to tell a clip's type, each given a range of its own.
                             ReadingCase{"ShortReadsFarApart", 8 * megabyte, 64 * kilobyte, 600, 4 * kilobyte},
                             // Each leaves a window, the oldest of which go.
                             ReadingCase{"FarJumps", 0, 6 * megabyte, 12, 2 * megabyte}),
                         [](const auto &each) { return std::string(each.param.name); });

// While a short read far away waits for the range of its own, which comes slowly, the window's range stands once the
// window is full: it does not read on through the clip for the read that it does not bring.
TEST_F(ClipSourceTest, HoldsItsWindowWhileAFarReadWaits)
{
    clip = distinctBytes(40 * megabyte);
    server.replace("/clip.mp4", [this](const sandbox::Request &request) {
        const bool aside = !request.headers.value("range").endsWith('-');
        return aside ? Reply{200, clip, "video/mp4", {}, 64} : Reply{200, clip, "video/mp4", {}, 8 * megabyte, traffic};
    });
    open();
    EXPECT_EQ(read(0, 4096), clip.first(4096));
    const qint64 far = 30 * megabyte;
    bool handed = false;
    source->read(far, 4096, [&](const QByteArray &) { handed = true; });
    qint64 mostHeld = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            mostHeld = std::max(mostHeld, source->heldBytes());
            return traffic->standing == 1 || traffic->finished > 0;
        },
        60'000));
    EXPECT_FALSE(handed);
    EXPECT_LT(traffic->written, clip.size() / 2);
    EXPECT_LE(mostHeld, heldBound);
    EXPECT_EQ(readThrough(0, 2 * piece), 2 * piece);
    EXPECT_EQ(failures, 0);
}

// A window that runs into what an earlier one fetched up to the clip's end takes that over, and its range goes: what
// was kept is not fetched again, and nothing is held beyond the end.
TEST_F(ClipSourceTest, EndsItsRangeWhereItMeetsWhatIsKeptToTheClipsEnd)
{
    serve(4 * megabyte + megabyte / 2);
    open();
    const qint64 late = 3 * megabyte + megabyte / 2;
    ASSERT_EQ(readThrough(late, late + 2 * piece), late + 2 * piece);
    ASSERT_TRUE(waitFor([&] { return traffic->sending == 0; }));
    const qint64 before = traffic->written;
    EXPECT_EQ(readThrough(0, clip.size()), clip.size());
    EXPECT_TRUE(waitFor([&] { return traffic->sending == 0; }, 10'000)) << "a range stays open";
    EXPECT_LE(source->heldBytes(), clip.size());
    // A range that is closed may have sent a few pieces on by then.
    EXPECT_LE(traffic->written - before, late + 4 * piece) << ranges().join(' ').toStdString();
    EXPECT_EQ(failures, 0);
}

// Over a slow link a read a little ahead of what has come gets a range of its own, rather than waiting for the slow one
// to bring everything before it.
TEST_F(ClipSourceTest, OverASlowLinkOpensARangeForAReadAheadOfWhatHasCome)
{
    clip = distinctBytes(4 * megabyte);
    server.replace("/clip.mp4", [this, first = std::make_shared<std::atomic<bool>>(true)](const sandbox::Request &) {
        return Reply{200, clip, "video/mp4", {}, first->exchange(false) ? 16 * kilobyte : 8 * megabyte};
    });
    open();
    EXPECT_EQ(read(0, 4096), clip.first(4096));
    const qint64 ahead = 300 * kilobyte;
    EXPECT_EQ(read(ahead), clip.sliced(ahead, piece));
    EXPECT_TRUE(ranges().contains("bytes=" + QString::number(ahead) + '-')) << ranges().join(' ').toStdString();
    EXPECT_EQ(failures, 0);
}

// A short read far away, answered from another file than the ranges before it under a weak tag, which no If-Range may
// name, is never handed over: the clip fails once.
TEST_F(ClipSourceTest, FailsAReadAsideOfAnotherVersion)
{
    clip = distinctBytes(16 * megabyte);
    QByteArray other = clip;
    for (char &byte : other)
        byte = char(~byte);
    server.replace("/clip.mp4", [this, other](const sandbox::Request &request) {
        const bool first = request.headers.value("range") == "bytes=0-";
        return Reply{
            200, first ? clip : other, "video/mp4", {{"ETag", first ? "W/\"1-a\"" : "W/\"2-b\""}}, 8 * megabyte};
    });
    open();
    EXPECT_EQ(read(0, 4096), clip.first(4096));
    // Well beyond the window.
    EXPECT_FALSE(read(12 * megabyte, 4096).has_value());
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(root.logged("the clip changed on the server"));
}

namespace {

using APausedPlayer = AKeyFrameEveryTwoSeconds;
using AStartingPlayer = AKeyFrameEveryTwoSeconds;

} // namespace

// The engine calls its source on the main thread alone, as the source's contract says, also as the pipeline sets up
// its source element, while the source tells its size anew there.
TEST_F(AStartingPlayer, CallsItsSourceOnTheMainThreadAlone)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    QTimer retelling;
    QObject::connect(&retelling, &QTimer::timeout, [&] { noted->retellSize(); });
    retelling.start(0);
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));
    retelling.stop();
    ASSERT_TRUE(seekAndLand(9000, true)) << noLanding();
    EXPECT_EQ(noted->offMainThread, 0);
    EXPECT_EQ(failures, 0);
}

// Paused, each seek is asked the moment that the picture of the last one shows, while the pipeline may still be
// settling from it: every one lands, with its own picture.
TEST_F(APausedPlayer, LandsEachSeekAskedAsTheLastOnesPictureShows)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));
    constexpr int seeks = 40;
    // Back and forth, between key frames and onto them.
    const auto targetOf = [](int seek) -> qint64 { return (seek % 2 ? 2000 : 7000) + seek * 100 % 2000; };
    int asked = 0;
    std::vector<std::pair<qint64, std::size_t>> seeksAsked;
    pictureShown = [&] {
        if (asked == seeks)
            return;
        const qint64 target = targetOf(asked++);
        seeksAsked.emplace_back(target, shown.size());
        engine->seek(target, VideoEngine::Seek::Exact);
    };
    pictureShown();
    EXPECT_TRUE(waitFor([&] { return asked == seeks && shown.size() > seeksAsked.back().second; }, 60'000))
        << asked << " seeks asked, the last at " << seeksAsked.back().first << " without a picture";
    for (std::size_t seek = 0; seek + 1 < seeksAsked.size(); ++seek)
        EXPECT_EQ(shown[seeksAsked[seek].second].first, seeksAsked[seek].first / frameMillis) << seek;
    EXPECT_THAT(finished, testing::IsEmpty());
}

// The player turns each picture as the clip's display matrix says, the first too, and after a seek: at the size and
// with the block where ffmpeg shows them.
TEST_P(ATurnedClip, ShowsItsPicturesAsFfmpegDoes)
{
    ASSERT_NE(blockCorner(shownByFfmpeg), "");
    tellClipWideTurn(GetParam().clipWide);
    std::vector<QImage> shown;
    const std::unique_ptr<VideoEngine> engine = startPaused([&](const QImage &picture) { shown.push_back(picture); });
    ASSERT_TRUE(engine);
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 60'000));
    engine->seek(700, VideoEngine::Seek::Exact);
    ASSERT_TRUE(waitFor([&] { return shown.size() > 1; }, 60'000)) << "no picture where the seek landed";
    for (const QImage &picture : {shown.front(), shown.back()}) {
        EXPECT_EQ(picture.size(), shownByFfmpeg.size());
        EXPECT_EQ(blockCorner(picture), blockCorner(shownByFfmpeg));
    }
    EXPECT_EQ(failures, 0);
    tellClipWideTurn(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Matrices, ATurnedClip,
    testing::Values(TurnCase{"None"}, TurnCase{"A90Degrees", "-metadata:s:v:0 rotate=90"},
                    TurnCase{"A180Degrees", "-metadata:s:v:0 rotate=180"},
                    // The matrix of a phone held upright: a quarter turn clockwise.
                    TurnCase{"A270Degrees", "-metadata:s:v:0 rotate=270"}, TurnCase{"Mirrored", "", {-1, 0, 0, 1}},
                    TurnCase{"MirroredUpsideDown", "", {1, 0, 0, -1}}, TurnCase{"AcrossTheDiagonal", "", {0, 1, 1, 0}},
                    // The stream's own turn holds over the whole clip's.
                    TurnCase{"A90DegreesBesideAClipWideTurn", "-metadata:s:v:0 rotate=90", {1, 0, 0, 1}, "rotate-180"}),
    [](const auto &each) { return std::string(each.param.name); });
