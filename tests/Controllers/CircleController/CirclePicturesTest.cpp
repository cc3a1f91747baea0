/*
 * Runs picture posts through the whole app against a sandbox server and checks what the feed cell
 * and the viewer end up holding. The tests follow one path: route a picture, publish a post that
 * names its address, open the feed, wait for the cell, then tap it to reach the viewer. Size,
 * fallback image and memory are judged on the decoded pixels. Decoding goes on while the event
 * loop runs, so results are waited for and not read at once.
 */
#include "CircleApp.h"
#include "Controllers/CircleController/KNSSQPicWatchController.h"
#include "Platform/ImageDecoder.h"
#include "sandbox/Pictures.h"
#include "support/PeakMemory.h"

#include <QTimer>
#include <iostream>

namespace {

struct Photo {
    QSize upright;
    const char *format;
};

/// A phone's 12 MP photo, its 48 and 108 MP modes, an iPhone's 48 MP HEIC, and a PNG of a few hundred kilobytes that
/// unpacks to 225 MP.
const Photo phonePhotos[] = {{{3000, 4000}, "JPEG"},
                             {{6000, 8000}, "JPEG"},
                             {{9000, 12000}, "JPEG"},
                             {{6048, 8064}, "HEIC"},
                             {{15000, 15000}, "PNG"}};

// Proportions are compared by cross-multiplying, which keeps to whole numbers. For a 3000 by 4000
// photo decoded 320 high, a width of 240 gives a difference of 0, 241 gives 4000 and still passes,
// 242 gives 8000 and fails.
testing::AssertionResult showsUpright(const Image &picture, QSize upright)
{
    const QSize pixels = picture.pixels().size();
    if (!sandbox::Pictures::isPhonePortrait(picture.pixels()))
        return testing::AssertionFailure() << "not upright, or no picture: " << picture.name().toStdString();
    // As wide for its height as the photo, give or take a pixel of rounding.
    if (std::abs(pixels.width() * upright.height() - pixels.height() * upright.width()) > upright.height())
        return testing::AssertionFailure() << "out of proportion: " << pixels.width() << 'x' << pixels.height();
    return testing::AssertionSuccess();
}

} // namespace

TEST(CirclePictures, PhonePhotosShowUprightInTheFeedAndTheViewerWithThePixelsThatTheirPlaceNeeds)
{
    for (const auto &[upright, format] : phonePhotos) {
        SCOPED_TRACE(upright.width());
        CircleApp app;
        // The photo is built once, when the lambda is created, and not again for a request.
        app.server.route("/photos/phone",
                         [bytes = sandbox::Pictures::phonePortrait(upright, format)](const sandbox::Request &) {
                             return sandbox::Reply{200, bytes, "image"};
                         });
        app.publish({.kind = "1", .text = "看图", .pictures = {app.school.url("/photos/phone")}});
        app.openFeed();
        const auto *cell = static_cast<ImageView *>(app.find("图片1"));
        ASSERT_TRUE(waitFor([&] { return !cell->image().isNull(); }, 60'000));
        EXPECT_TRUE(showsUpright(cell->image(), upright));
        const QSize pixels = cell->image().pixels().size(), room = cell->size() * Image::screenScale;
        // The shorter side has to match the longer side of the place, so the picture covers it
        // with nothing to spare. Were the place 80 by 80 and the scale 2, a 3000 by 4000 photo
        // would come out 160 wide.
        EXPECT_EQ(std::min(pixels.width(), pixels.height()), std::max(room.width(), room.height()))
            << "decoded to fill its place, and no larger";

        app.tap("图片1");
        const SSQLensView *viewer = app.top<KNSSQPicWatchController>()->image;
        ASSERT_TRUE(waitFor([&] { return !viewer->image().isNull(); }, 60'000));
        EXPECT_TRUE(showsUpright(viewer->image(), upright));
        const QSize full = viewer->image().pixels().size();
        EXPECT_GE(full.height(), 2 * app.window().height()) << "sharp when zoomed to twice the screen";
        // The width is widened before multiplying, so the product cannot overflow an int.
        EXPECT_LE(qint64(full.width()) * full.height(), ImageDecoder::mostDecodedPixels);
    }
}

TEST(CirclePictures, APictureThatArrivesButCannotBeReadShowsThePlaceholderInTheFeedAndTheViewer)
{
    CircleApp app;
    // Status and type are those of a good picture, so the download succeeds and decoding alone can
    // fail.
    app.server.route("/photos/unreadable", [](const sandbox::Request &) {
        return sandbox::Reply{200, "no picture of a format read here", "image"};
    });
    app.publish({.kind = "1", .text = "看图", .pictures = {app.school.url("/photos/unreadable")}});
    app.openFeed();
    const auto *cell = static_cast<ImageView *>(app.find("图片1"));
    EXPECT_TRUE(waitFor([&] { return cell->image().name() == "tp"; }));
    app.tap("图片1");
    const SSQLensView *viewer = app.top<KNSSQPicWatchController>()->image;
    EXPECT_TRUE(waitFor([&] { return viewer->image().name() == "tp"; }));
}

TEST(CirclePictures, NinePicturesThatEachTakeMuchToDecodeShareOneBoundWhileThePostShowsAndTheScreensTurn)
{
    CircleApp app;
    // Each takes a quarter of a gigabyte to decode, whatever its place.
    CircleApp::Post post{.kind = "1", .text = "九图"};
    for (int index = 0; index < 9; ++index) {
        const QString path = "/photos/screen" + QString::number(index);
        app.server.route(path, [](const sandbox::Request &) {
            return sandbox::Reply{200, sandbox::Pictures::gifOnScreen({8000, 8000}), "image"};
        });
        post.pictures << app.school.url(path);
    }
    app.publish(post);
    // The peak is reset after publishing and before the feed opens, so that earlier memory use
    // cannot hide what decoding takes.
    ASSERT_TRUE(forgetPeak());
    const qint64 before = peakMegabytes();
    int turns = 0;
    QTimer turning;
    QObject::connect(&turning, &QTimer::timeout, [&] { ++turns; });
    // A timer of zero fires whenever the event loop comes round, so its count shows whether the
    // main thread was blocked.
    turning.start(0);
    app.openFeed();
    const auto shown = [&] {
        for (int index = 1; index <= 9; ++index) {
            if (static_cast<ImageView *>(app.find("图片" + QString::number(index)))->image().isNull())
                return false;
        }
        return true;
    };
    // Counted from here, turns taken inside openFeed do not help the check below.
    const int turnsBefore = turns;
    ASSERT_TRUE(waitFor(shown, 60'000));
    const qint64 peak = peakMegabytes() - before;
    std::cout << "nine pictures in the feed: +" << peak << " MB\n";
    // Elsewhere the figure is printed but not judged. At about 256 MB each, nine at once would
    // need some 2300 MB, so 768 leaves room for three at most.
    if (peakIsTheProgramsOwn) {
        EXPECT_LE(peak, 768);
    }
    EXPECT_GT(turns - turnsBefore, 10) << "the main thread turned while the pictures were on their way";
}
