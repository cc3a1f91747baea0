/*
 * Checks that a picture bubble measures itself as soon as it is configured and receives its pixels
 * later, without holding the main thread. Generated pictures travel as base64 text in a message
 * body into the cell, and the tests then watch the cell's image until it is no longer null. Broken
 * bodies must settle at once instead, and twenty heavy pictures together must stay within one
 * memory bound.
 */
#include "Controllers/MessageController/KNMessageBubbleTableViewCell.h"
#include "sandbox/Pictures.h"
#include "support/PeakMemory.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

QString bodyOf(const QByteArray &picture)
{
    return "<picture_norv>" + picture.toBase64() + "</picture_norv>";
}

QByteArray iphonePhoto()
{
    return sandbox::Pictures::heic(QImage::fromData(sandbox::Pictures::phonePortrait({300, 400}, "PNG")), true);
}

} // namespace

TEST(PictureBubble, PhonePhotosShowUprightOnceDecodedOffTheMainThread)
{
    using sandbox::Pictures::phonePortrait;
    const TestRoot root;
    const QImage small = QImage::fromData(phonePortrait({300, 400}, "PNG"));
    const std::pair<const char *, QByteArray> cases[] = {
        {"12 MP", phonePortrait({3000, 4000})},
        {"48 MP", phonePortrait({6000, 8000})},
        {"108 MP", phonePortrait({9000, 12000})},
        {"225 MP PNG", phonePortrait({15000, 15000}, "PNG")},
        {"HEIC", iphonePhoto()},
        {"48 MP HEIC grid", sandbox::Pictures::heic({.upright = {6048, 8064}})},
        {"WebP", sandbox::Pictures::encode(small, "WEBP")},
        {"TIFF", sandbox::Pictures::encode(small, "TIFF")},
    };
    for (const auto &[name, picture] : cases) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(picture.isEmpty());
        ImageMessageBubbleTableViewCell cell;
        const KNMessage message{.content = bodyOf(picture)};
        cell.configWithMessage(message);
        EXPECT_EQ(cell.messageContent->size(), QSize(160, 160)) << "measured from the header at once";
        EXPECT_EQ(ImageMessageBubbleTableViewCell::heightForMessage(message), 197);
        // This has to stand before waitFor, which lets events run so that the finished picture can
        // reach the cell.
        EXPECT_TRUE(cell.messageContent->image().isNull()) << "decoded while the main thread waited";
        ASSERT_TRUE(waitFor([&] { return !cell.messageContent->image().isNull(); }, 60'000));
        EXPECT_EQ(cell.messageContent->image().size(), QSizeF(160, 160));
        EXPECT_TRUE(sandbox::Pictures::isPhonePortrait(cell.messageContent->image().pixels()));
    }
}

TEST(PictureBubble, ABodyThatMakesNoPictureShowsTheBrokenPictureAtOnce)
{
    const TestRoot root;
    // The first body has no closing tag and no picture data. The second is well formed as text but
    // holds just the first 200 bytes of a HEIC file. Neither gets a waitFor, because the broken
    // picture must be there when configWithMessage returns.
    for (const QString &body : {QString("<picture_norv>junk"), bodyOf(iphonePhoto().left(200))}) {
        ImageMessageBubbleTableViewCell cell;
        cell.configWithMessage({.content = body});
        EXPECT_EQ(cell.messageContent->image().name(), "msg_picture_broken");
    }
}

TEST(PictureBubble, TwentyPicturesThatEachTakeMuchToDecodeShareOneBoundAndAllShow)
{
    const TestRoot root;
    ASSERT_TRUE(forgetPeak());
    const qint64 before = peakMegabytes();
    // The pointers keep each cell at one address while the vector grows and a decode is still
    // under way.
    std::vector<std::unique_ptr<ImageMessageBubbleTableViewCell>> cells;
    // Where the peak is not bounded, pictures a sixteenth as large take their turns as quickly as a sanitizer lets
    // them.
    const int side = peakIsTheProgramsOwn ? 8000 : 2000;
    for (int index = 0; index < 20; ++index) {
        // Each takes a quarter of a gigabyte to decode, however small it shows; no two are the same.
        cells.push_back(std::make_unique<ImageMessageBubbleTableViewCell>());
        cells.back()->configWithMessage({.content = bodyOf(sandbox::Pictures::gifOnScreen({side, side - index}))});
    }
    ASSERT_TRUE(waitFor(
        [&] {
            return std::ranges::all_of(cells, [](const auto &cell) { return !cell->messageContent->image().isNull(); });
        },
        60'000));
    const qint64 peak = peakMegabytes() - before;
    std::cout << "twenty pictures in a chat: +" << peak << " MB\n";
    if (peakIsTheProgramsOwn) {
        // At four bytes a pixel, 8000 x 8000 takes 256 MB, so twenty decoded together would need
        // about 5 GB; 768 MB leaves room for three.
        EXPECT_LE(peak, 768);
    }
}
