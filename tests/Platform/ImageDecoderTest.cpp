#include "Platform/ImageDecoder.h"
#include "sandbox/Pictures.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QtEndian>
#include <gmock/gmock.h>

namespace {

/// The most memory that the process has held since the last `forgetPeak`, in megabytes.
qint64 peakMegabytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString line = QString::fromLatin1(status.readAll()).section("VmHWM:", 1).section('\n', 0, 0);
    return line.trimmed().section(' ', 0, 0).toLongLong() / 1024;
}

void forgetPeak()
{
    QFile clear("/proc/self/clear_refs");
    ASSERT_TRUE(clear.open(QIODevice::WriteOnly) && clear.write("5") == 1);
}

/// A small JPEG whose header claims `size`.
QByteArray claimingJpeg(QSize size)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray jpeg = sandbox::Pictures::encode(image, "JPEG");
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    qToBigEndian(quint16(size.height()), jpeg.data() + frame + 5);
    qToBigEndian(quint16(size.width()), jpeg.data() + frame + 7);
    return jpeg;
}

/// The largest difference in grey between two pictures, each seen as a grid of 16 × 16 averages.
int coarseDifference(const QImage &one, const QImage &other)
{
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
    bomb.fill(0);
    const QByteArray cases[] = {claimingJpeg({65000, 65000}), sandbox::Pictures::encode(bomb, "PNG")};
    bomb = {};
    for (const QByteArray &bytes : cases) {
        forgetPeak();
        const qint64 before = peakMegabytes();
        EXPECT_TRUE(ImageDecoder::uprightSize(bytes).isEmpty());
        EXPECT_TRUE(ImageDecoder::decode(bytes).isNull());
        EXPECT_TRUE(ImageDecoder::decode(bytes, QSize(100, 100)).isNull());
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
    EXPECT_EQ(shown.size(), QSize(150, 200));
    EXPECT_TRUE(sandbox::Pictures::isPhonePortrait(shown));
    EXPECT_THAT(ImageDecoder::formats(), testing::IsSupersetOf({"heic", "webp", "tiff", "jpeg", "png"}));
}

TEST(ImageDecoder, APartIsCutFromThePictureAsItShowsUprightInEachOrientation)
{
    const TestRoot root;
    // Of no whole number of blocks, as JPEG decodes them at a quarter.
    const QImage photo = sandbox::Pictures::photo(3, {323, 243});
    const QByteArray plain = sandbox::Pictures::encode(photo, "JPEG");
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
        const QByteArray exif = QByteArray::fromHex("457869660000 4d4d002a00000008 0001 0112 0003 00000001 00") +
                                orientation + QByteArray::fromHex("0000 00000000");
        cases << sandbox::Pictures::withSegment(plain, exif);
    }
    // Decoders that cannot decode smaller cut the part from the whole picture.
    for (const char *format : {"PNG", "WEBP", "TIFF"})
        cases << sandbox::Pictures::encode(photo, format);
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(cases.indexOf(bytes));
        const QImage whole = ImageDecoder::decode(bytes);
        const QRect part(whole.width() / 8, whole.height() / 4, whole.width() / 2, whole.height() / 3);
        EXPECT_LE(difference(ImageDecoder::decodePart(bytes, part, part.size()), whole.copy(part)), 2);
        const QSize half(part.width() / 2, part.height() / 2);
        EXPECT_LE(difference(ImageDecoder::decodePart(bytes, part, half),
                             whole.copy(part).scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                  12);
        // A JPEG decodes it at a quarter, which differs from an average most at sharp edges; a part misplaced by a
        // pixel of the quarter differs by over 100 in a turned one.
        const QRect corner(whole.width() - 129, whole.height() - 65, 129, 65);
        const QSize quarter = corner.size() / 4;
        EXPECT_LE(difference(ImageDecoder::decodePart(bytes, corner, quarter),
                             whole.copy(corner).scaled(quarter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                  32);
    }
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
    ASSERT_EQ(eighth.size(), QSize(1125, 1500));
    const QSize screen(1080, 1920);
    for (const double scale : {0.7, 0.9, 1.0, 0.3}) {
        SCOPED_TRACE(scale);
        // Off the blocks of every scale, and towards the bottom, where the decoder reads the most before the part.
        const QRect part(QPoint(5003, 5001), (QSizeF(screen) / scale).toSize());
        forgetPeak();
        const qint64 before = peakMegabytes();
        const QImage shown = ImageDecoder::decodePart(bytes, part, screen);
        EXPECT_LT(peakMegabytes() - before, 64) << "a part of a few screens";
        ASSERT_EQ(shown.size(), screen);
        const QRectF there(QPointF(part.topLeft()) / 8, QSizeF(part.size()) / 8);
        EXPECT_LE(coarseDifference(shown, eighth.copy(there.toRect())), 8);
    }
}
