/*
 * Feeds the decoder pictures built in memory and checks the picture or null that comes back, its
 * upright size, and in most tests how far the peak memory of the process rises meanwhile. Such a
 * measurement has a fixed order: build the input, forget the old peak, read the base, decode, and
 * compare the new peak with the base. Limits guarded by peakIsTheProgramsOwn are judged only where
 * that holds, while sizes and contents are checked regardless. Some inputs are small files whose
 * headers claim huge sizes, so a check can tell what the decoder reserves from what the file
 * contains.
 */
#include "Platform/ImageDecoder.h"
#include "Platform/DecodeBudget.h"
#include "Platform/MainQueue.h"
#include "sandbox/Pictures.h"
#include "support/PeakMemory.h"
#include "support/TestRoot.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>
#include <gmock/gmock.h>
#include <iostream>

namespace {

/// A small JPEG whose header claims `size`.
QByteArray claimingJpeg(QSize size)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray jpeg = sandbox::Pictures::encode(image, "JPEG");
    // FF C0 opens the frame header of a baseline JPEG. Behind the two marker bytes come two of
    // length and one of precision, so the height lies at +5 and the width at +7, each 16 bits
    // big-endian; no side can exceed 65535.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    qToBigEndian(quint16(size.height()), jpeg.data() + frame + 5);
    qToBigEndian(quint16(size.width()), jpeg.data() + frame + 7);
    return jpeg;
}

/// The largest difference in grey between two pictures, each seen as a grid of 16 × 16 averages.
int coarseDifference(const QImage &one, const QImage &other)
{
    // Both are squeezed to the same grid whatever their size or shape, so pictures of different
    // resolution can be compared. Fine detail averages out, while a misplaced part still shows as
    // a difference.
    const QImage a = one.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                 b = other.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int most = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            most = std::max(most, std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))));
    }
    return most;
}

} // namespace

TEST(ImageDecoder, APictureOfTooManyPixelsIsRefusedBeforeItIsDecoded)
{
    const TestRoot root;
    // 400 MP that are truly there, as a PNG of 2 MB.
    QImage bomb(20000, 20000, QImage::Format_Mono);
    // One bit a pixel keeps the source at 50 MB: 2500 bytes a row times 20000 rows.
    bomb.fill(0);
    // The first only claims its 4225 MP in the header; the second holds every pixel it claims.
    const QByteArray cases[] = {claimingJpeg({65000, 65000}), sandbox::Pictures::encode(bomb, "PNG")};
    // The bitmap is let go before the first measurement, so only the encoded bytes remain in
    // memory.
    bomb = {};
    for (const QByteArray &bytes : cases) {
        // Forgotten anew for each case, or a high peak from the first would hide a rise in the
        // second.
        ASSERT_TRUE(forgetPeak());
        const qint64 before = peakMegabytes();
        EXPECT_TRUE(ImageDecoder::uprightSize(bytes).isEmpty());
        EXPECT_TRUE(ImageDecoder::decode(bytes).isNull());
        EXPECT_TRUE(ImageDecoder::decode(bytes, QSize(100, 100)).isNull());
        // One limit for all three calls together. Even at one bit a pixel the PNG would unpack to
        // some 48 MB, so decoding it whole cannot pass unnoticed.
        EXPECT_LT(peakMegabytes() - before, 8);
    }
}

TEST(ImageDecoder, AnIphonePhotoShowsUprightByItsOwnRotation)
{
    const TestRoot root;
    const QImage portrait = QImage::fromData(sandbox::Pictures::phonePortrait({300, 400}, "PNG"));
    const QByteArray heic = sandbox::Pictures::heic(portrait, true);
    ASSERT_FALSE(heic.isEmpty()) << "libheif has no HEVC encoder";
    EXPECT_EQ(ImageDecoder::uprightSize(heic), QSize(300, 400));
    const QImage shown = ImageDecoder::decode(heic, QSize(150, 150));
    // The picture covers the box instead of fitting inside it: the larger of 150/300 and 150/400
    // is the scale, so 300x400 becomes 150x200.
    EXPECT_EQ(shown.size(), QSize(150, 200));
    // The size alone would not reveal a picture standing on its head, so the content is checked
    // too.
    EXPECT_TRUE(sandbox::Pictures::isPhonePortrait(shown));
    EXPECT_THAT(ImageDecoder::formats(), testing::IsSupersetOf({"heic", "webp", "tiff", "jpeg", "png"}));
}

TEST(ImageDecoder, APartIsCutFromThePictureAsItShowsUprightInEachOrientation)
{
    const TestRoot root;
    // Of no whole number of blocks, as JPEG decodes them at a quarter.
    const QImage photo = sandbox::Pictures::photo(3, {323, 243});
    const QByteArray plain = sandbox::Pictures::encode(photo, "JPEG");
    // Compares pixel by pixel, unlike coarseDifference. Unequal sizes count as 255, the largest
    // grey difference there is, so a wrong size fails every limit below.
    const auto difference = [](const QImage &one, const QImage &other) {
        if (one.size() != other.size())
            return 255;
        int most = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x)
                most = std::max(most, std::abs(qGray(one.pixel(x, y)) - qGray(other.pixel(x, y))));
        }
        return most;
    };
    QList<QByteArray> cases;
    for (char orientation = 1; orientation <= 8; ++orientation) {
        // The orientation is a char so that + appends it as one raw byte between the fixed halves;
        // fromHex skips the spaces.
        const QByteArray exif = QByteArray::fromHex("457869660000 4d4d002a00000008 0001 0112 0003 00000001 00") +
                                orientation + QByteArray::fromHex("0000 00000000");
        cases << sandbox::Pictures::withSegment(plain, exif);
    }
    // Decoders that cannot decode smaller cut the part from the whole picture.
    for (const char *format : {"PNG", "WEBP", "TIFF"})
        cases << sandbox::Pictures::encode(photo, format);
    for (const QByteArray &bytes : cases) {
        // Indices 0 to 7 are the orientations 1 to 8; 8, 9 and 10 are PNG, WEBP and TIFF.
        SCOPED_TRACE(cases.indexOf(bytes));
        const QImage whole = ImageDecoder::decode(bytes);
        // Measured on the decoded picture and not on the photo, because orientations 5 to 8 swap
        // the sides. Upright, 323x243 gives a part of 161x81 at (40, 60); turned, 243x323 gives
        // 121x107 at (30, 80).
        const QRect part(whole.width() / 8, whole.height() / 4, whole.width() / 2, whole.height() / 3);
        EXPECT_LE(difference(ImageDecoder::decodePart(bytes, part, part.size()), whole.copy(part)), 2);
        const QSize half(part.width() / 2, part.height() / 2);
        EXPECT_LE(difference(ImageDecoder::decodePart(bytes, part, half),
                             whole.copy(part).scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                  12);
        // A JPEG decodes it at a quarter, which differs from an average most at sharp edges; a part misplaced by a
        // pixel of the quarter differs by over 100 in a turned one.
        const QRect corner(whole.width() - 129, whole.height() - 65, 129, 65);
        // The corner ends exactly at the last column and row, where rounding outwards would leave
        // the picture. QSize rounds the division, so 129x65 becomes 32x16, which is not quite a
        // quarter.
        const QSize quarter = corner.size() / 4;
        EXPECT_LE(difference(ImageDecoder::decodePart(bytes, corner, quarter),
                             whole.copy(corner).scaled(quarter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                  32);
    }
    // 300 + 40 passes the width of 323 and 200 + 44 the height of 243. The answer is a null image,
    // not a part clipped to the edge.
    EXPECT_TRUE(ImageDecoder::decodePart(plain, {300, 200, 40, 44}, {40, 44}).isNull()) << "beyond the picture";
}

TEST(ImageDecoder, APartOfA108MegapixelPhotoComesAtEveryScaleAndCostsAFewScreens)
{
    const TestRoot root;
    const QByteArray bytes = sandbox::Pictures::phoneJpeg108();
    ASSERT_FALSE(bytes.isEmpty()) << "ffmpeg made no JPEG";
    ASSERT_EQ(ImageDecoder::uprightSize(bytes), QSize(9000, 12000));
    // What each part must show, from the whole photo at an eighth.
    const QImage eighth = ImageDecoder::decode(bytes, QSize(1125, 1500));
    // The comparison below divides coordinates by 8, which is right only if this is exactly an
    // eighth.
    ASSERT_EQ(eighth.size(), QSize(1125, 1500));
    const QSize screen(1080, 1920);
    // Screen pixels for each pixel of the photo. At 0.3 the part is largest, 3600x6400, and still
    // ends inside the photo at (8603, 11401).
    for (const double scale : {0.7, 0.9, 1.0, 0.3}) {
        SCOPED_TRACE(scale);
        // Off the blocks of every scale, and towards the bottom, where the decoder reads the most before the part.
        const QRect part(QPoint(5003, 5001), (QSizeF(screen) / scale).toSize());
        forgetPeak();
        const qint64 before = peakMegabytes();
        const QImage shown = ImageDecoder::decodePart(bytes, part, screen);
        if (peakIsTheProgramsOwn) {
            // The whole photo at 4 bytes a pixel would take about 412 MB. Even the part at 0.3
            // would take 88 MB at full size, so it has to be decoded smaller from the start.
            EXPECT_LT(peakMegabytes() - before, 64) << "a part of a few screens";
        }
        ASSERT_EQ(shown.size(), screen);
        // Kept in fractions until the end, since 5003 / 8 is 625.375. At scale 1.0 the eighth has
        // only 135x240 pixels for the whole screen, hence the coarse comparison.
        const QRectF there(QPointF(part.topLeft()) / 8, QSizeF(part.size()) / 8);
        EXPECT_LE(coarseDifference(shown, eighth.copy(there.toRect())), 8);
    }
}

TEST(ImageDecoder, PartsOfPicturesThatAreDecodedWholeShareTheBoundOfEveryDecodeInFlight)
{
    const TestRoot root;
    // Its decoder cannot cut, and paints a quarter of a gigabyte of screen for the one pixel that it holds.
    const QByteArray bytes = sandbox::Pictures::gifOnScreen({8000, 8000});
    ASSERT_EQ(ImageDecoder::uprightSize(bytes), QSize(1, 1));
    ASSERT_TRUE(forgetPeak());
    const qint64 before = peakMegabytes();
    int shown = 0;
    for (int index = 0; index < 9; ++index) {
        MainQueue::runInBackground(
            [&bytes] {
                return ImageDecoder::decodePart(bytes, QRect(0, 0, 1, 1), {1, 1});
            },
            [&shown](const QImage &part) { shown += part.size() == QSize(1, 1); });
    }
    // Only parts of the right size are counted, so a single refused decode leaves the count below
    // nine and the wait runs out.
    ASSERT_TRUE(waitFor([&] { return shown == 9; }, 60'000));
    const qint64 peak = peakMegabytes() - before;
    std::cout << "nine parts at once: +" << peak << " MB\n";
    if (peakIsTheProgramsOwn) {
        // Nine screens of 8000x8000 at 4 bytes a pixel would take about 2200 MB together. The
        // limit leaves room for three, at 244 MB each, so the others have to wait their turn.
        EXPECT_LE(peak, 768);
    }
    // Whatever a decode held must be given back once it has finished.
    EXPECT_EQ(DecodeBudget::held(), 0);
    // A screen beyond what may be decoded whole, as a whole picture of that size would be.
    EXPECT_TRUE(
        ImageDecoder::decodePart(sandbox::Pictures::gifOnScreen({9000, 9000}), QRect(0, 0, 1, 1), {1, 1}).isNull());
}

namespace {

// Lowest byte first, cut to `size` bytes: 7999 in three bytes is 3F 1F 00. `size` may be at most
// 4, as the value has no more bits to shift.
QByteArray littleEndian(quint32 value, int size)
{
    QByteArray bytes(size, 0);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

/// A progressive JPEG of a few hundred bytes whose header says `size`: its scans end long before the picture.
QByteArray progressiveJpegClaiming(QSize size, QImage::Format format)
{
    // The format decides the components: RGB32 gives a colour JPEG, Grayscale8 one with a single
    // component.
    QImage image(16, 16, format);
    image.fill(Qt::gray);
    QBuffer buffer;
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    QByteArray jpeg = buffer.data();
    // A progressive frame header starts with FF C2 instead of FF C0; height and width lie at the
    // same offsets.
    const qsizetype frame = jpeg.indexOf("\xFF\xC2");
    qToBigEndian(quint16(size.height()), jpeg.data() + frame + 5);
    qToBigEndian(quint16(size.width()), jpeg.data() + frame + 7);
    return jpeg;
}

/// An animated WebP of one frame of one pixel on a canvas of `canvas`.
QByteArray animatedWebpOn(QSize canvas)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::white);
    const QByteArray still = sandbox::Pictures::encode(pixel, "WEBP");
    // Drops "RIFF", the four bytes of length and "WEBP", leaving the image chunk that the
    // animation frame wraps.
    const QByteArray frame = still.mid(12);
    // A chunk is padded to an even length, but its length field leaves the padding out: 5 bytes of
    // data are announced as 5 and take 14 with the header.
    const auto chunk = [](const char *type, const QByteArray &data) {
        return type + littleEndian(quint32(data.size()), 4) + data + (data.size() % 2 ? QByteArray(1, 0) : "");
    };
    // Canvas and frame sizes are stored less one in three bytes, so a width of 8000 is written as
    // 7999 and the frame's single pixel as 0 by 0. The 100 is the frame's duration in
    // milliseconds.
    const QByteArray body =
        "WEBP" +
        chunk("VP8X", QByteArray::fromHex("02000000") + littleEndian(quint32(canvas.width() - 1), 3) +
                          littleEndian(quint32(canvas.height() - 1), 3)) +
        chunk("ANIM", QByteArray(6, 0)) +
        chunk("ANMF", QByteArray(6, 0) + littleEndian(0, 3) + littleEndian(0, 3) + littleEndian(100, 3) +
                          QByteArray(1, 0) + frame);
    // The outer length counts from "WEBP" onwards, without the eight bytes in front of it.
    return "RIFF" + littleEndian(quint32(body.size()), 4) + body;
}

struct Crafted {
    const char *name;
    // A function and not the bytes themselves, so each picture is built only when its turn comes
    // and the large ones never lie in memory together.
    std::function<QByteArray()> bytes;
    /// Whether it is shown at all.
    bool shown;
    /// The most that decoding it may add to the peak, in megabytes.
    qint64 mostMegabytes;
};

} // namespace

TEST(ImageDecoder, WhatAPictureWillCostIsKnownFromWhatTheDecoderReadsAndHeldToTheBoundBeforeItIsDecoded)
{
    const TestRoot root;
    const qint64 bound = DecodeBudget::bound / 1024 / 1024;
    const Crafted cases[] = {
        {"a HEIC whose ispe says 64x64 over a 8200x8200 coded picture",
         [] {
             // The source takes about 192 MB, but it is gone when the lambda returns, before the
             // peak is forgotten.
             QImage coded(8200, 8200, QImage::Format_RGB888);
             coded.fill(Qt::gray);
             return sandbox::Pictures::claimingSize(sandbox::Pictures::heic(coded), {64, 64});
         },
         false, 16},
        {"a HEIC grid of 20x20 tiles of 512x512 whose ispe says 512x512",
         [] {
             // The tiles add up to about 105 MP, while the claimed size is only 0.26 MP.
             return sandbox::Pictures::heic({.upright = {10240, 10240}, .claimed = {512, 512}});
         },
         false, 16},
        {"a HEIC grid of 81 MP, as it says, which cannot decode smaller",
         [] {
             return sandbox::Pictures::heic({.upright = {9000, 9000}});
         },
         false, 16},
        {"a progressive colour JPEG whose header says 16000x16000",
         [] {
             return progressiveJpegClaiming({16000, 16000}, QImage::Format_RGB32);
         },
         false, 16},
        {"a progressive grey JPEG whose header says 16000x16000",
         [] {
             // The same claimed size as the colour one above, but with one component to hold, so
             // it is shown and may use the whole bound.
             return progressiveJpegClaiming({16000, 16000}, QImage::Format_Grayscale8);
         },
         true, bound},
        {"a GIF whose logical screen is 9000x9000 around a 1x1 frame",
         [] {
             return sandbox::Pictures::gifOnScreen({9000, 9000});
         },
         false, 16},
        {"an animated WebP on an 8000x8000 canvas",
         [] {
             // A GIF with a screen of this same size is accepted in the test of nine parts, so the
             // number of pixels alone does not decide.
             return animatedWebpOn({8000, 8000});
         },
         false, 16},
        {"a baseline JPEG whose header says 16000x16000 (control)",
         [] {
             // Whole, it would take about 977 MB at 4 bytes a pixel. A baseline JPEG can be
             // decoded at an eighth, and 2000x2000 still covers the box of 1080x1920.
             return claimingJpeg({16000, 16000});
         },
         true, 64},
        {"a GIF whose logical screen is 4000x3000 (control)",
         [] {
             return sandbox::Pictures::gifOnScreen({4000, 3000});
         },
         true, 64},
        {"an animated WebP on a 4000x3000 canvas (control)",
         [] {
             return animatedWebpOn({4000, 3000});
         },
         true, 128},
        {"a phone's 12 MP JPEG (control)",
         [] {
             return sandbox::Pictures::phonePortrait({3000, 4000});
         },
         true, 64},
        {"a 12 MP HEIC grid as a phone writes it (control)",
         [] {
             return sandbox::Pictures::heic({.upright = {3024, 4032}});
         },
         true, 160},
        {"a 12 MP WebP (control)",
         [] {
             return sandbox::Pictures::phonePortrait({3000, 4000}, "WEBP");
         },
         true, 128},
        {"a 12 MP TIFF (control)",
         [] {
             return sandbox::Pictures::phonePortrait({3000, 4000}, "TIFF");
         },
         true, 128},
        {"a 36 MP PNG of 16 bits a channel, decoded whole (control)",
         [] {
             // At 8 bytes a pixel, four channels of two bytes, the picture takes about 275 MB,
             // which explains the highest fixed limit in the table.
             return sandbox::Pictures::deepPhonePortrait({6000, 6000});
         },
         true, 400},
        {"a 16 MP colour PNG (control)",
         [] {
             return sandbox::Pictures::phonePortrait({4000, 4000}, "PNG");
         },
         true, 128},
    };
    for (const Crafted &crafted : cases) {
        SCOPED_TRACE(crafted.name);
        const QByteArray bytes = crafted.bytes();
        // Without this, a picture that could not be built would pass as one rightly refused.
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_TRUE(forgetPeak());
        const qint64 before = peakMegabytes();
        const QImage shown = ImageDecoder::decode(bytes, QSize(1080, 1920));
        const qint64 peak = peakMegabytes() - before;
        std::cout << crafted.name << ": " << bytes.size() << " bytes, +" << peak << " MB\n";
        EXPECT_EQ(!shown.isNull(), crafted.shown);
        // Asked only after the peak has been read, so it adds nothing to the measurement.
        EXPECT_EQ(ImageDecoder::uprightSize(bytes).isEmpty(), !crafted.shown) << "refused at once, by what it costs";
        if (peakIsTheProgramsOwn) {
            EXPECT_LE(peak, crafted.mostMegabytes);
        }
    }
}

TEST(ImageDecoder, APhonesLargeHeicShowsUprightByItsOwnRotationAndInAGridCellFromItsOwnThumbnail)
{
    const TestRoot root;
    // 48 MP in tiles, turned by the file and by its EXIF alike, as an iPhone writes it.
    const QByteArray heic = sandbox::Pictures::heic({.upright = {6048, 8064}, .exifOrientation = 6});
    ASSERT_FALSE(heic.isEmpty()) << "libheif has no HEVC encoder";
    EXPECT_EQ(ImageDecoder::uprightSize(heic), QSize(6048, 8064));
    const QImage shown = ImageDecoder::decode(heic, QSize(1080, 1920));
    // The height decides here: 1920 / 8064 is more than 1080 / 6048, and 6048 scaled by it is
    // 1440.
    EXPECT_EQ(shown.size(), QSize(1440, 1920));
    EXPECT_TRUE(sandbox::Pictures::isPhonePortrait(shown)) << "turned once, by the file's own rotation";

    ASSERT_TRUE(forgetPeak());
    const qint64 before = peakMegabytes();
    const QImage cell = ImageDecoder::decode(heic, QSize(185, 185));
    // The exact height is 246.67, and the fraction is dropped.
    EXPECT_EQ(cell.size(), QSize(185, 246));
    EXPECT_TRUE(sandbox::Pictures::isPhonePortrait(cell));
    if (peakIsTheProgramsOwn) {
        // The whole picture would take about 186 MB at 4 bytes a pixel.
        EXPECT_LT(peakMegabytes() - before, 32) << "from the thumbnail, not from the whole picture";
    }
    const QImage larger = ImageDecoder::decode(heic, QSize(300, 300));
    EXPECT_EQ(larger.size(), QSize(300, 400)) << "a thumbnail that does not cover the place is not stretched";
}
