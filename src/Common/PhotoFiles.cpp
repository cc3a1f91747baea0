/*
 * Turns a picked or photographed picture into a reduced JPEG in the data directory. Decoding,
 * resizing and encoding run in the background; naming, writing and reading back the thumbnail
 * follow on the main thread. A failure on the way travels on as a null image, empty bytes or no
 * path, and so ends in the one completion with nothing.
 */
#include "Common/PhotoFiles.h"

#include "Common/PhotoReader.h"
#include "Common/Time.h"
#include "Platform/Files.h"
#include "Platform/MainQueue.h"

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

namespace {

// The shorter side is in points and is multiplied by the screen scale; the longest side and the
// icon's are in pixels.
constexpr int shorterSide = 300, longestJpegSide = 65'500, quality = 90, iconSide = 200;

/// File names follow it directly, without a separator.
QString documentsDirectory()
{
    return Root::dataPath("Documentation");
}

/// In pixels; empty for a picture so thin that no JPEG could hold it.
QSize reducedSize(QSize upright)
{
    // 1200 by 900 gives 400 by 300, times the screen scale. Smaller pictures are enlarged by the
    // same rule.
    const double shorter = std::min(upright.width(), upright.height());
    const auto pixels = [shorter](double side) {
        return std::round(side * shorterSide / shorter) * Image::screenScale;
    };
    const double width = pixels(upright.width()), height = pixels(upright.height());
    // Tested while still doubles, as a side of 0 makes the quotient infinite or not a number,
    // which must not be converted to int.
    return shorter < 1 || std::max(width, height) > longestJpegSide ? QSize() : QSize(int(width), int(height));
}

QImage reduced(const PhotoFiles::Original &original)
{
    if (const auto *path = std::get_if<QString>(&original))
        return PhotoReader::scaled(*path, reducedSize);
    const auto &image = std::get<QImage>(original);
    // An empty size makes `scaled` return a null image, so a picture that is too thin fails here
    // as it does in the reader.
    return image.scaled(reducedSize(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void PhotoFiles::saveImage(const Original &original, std::function<void(const std::optional<PickedPhoto> &)> done)
{
    // The write is left to the main thread, so that no two saves find the same name free.
    const auto store = [done = std::move(done)](const QByteArray &jpeg) {
        const auto path = jpeg.isEmpty() ? std::nullopt : write(documentsDirectory(), jpeg);
        const Image icon(path ? PhotoReader::thumbnail(*path, iconSide) : QImage(), Image::screenScale);
        // An icon exists only if there was a path to read it from, so `*path` is valid here.
        done(icon ? std::optional(PickedPhoto{icon, *path}) : std::nullopt);
    };
    MainQueue::runInBackground([original] { return jpegOf(reduced(original)); }, store);
}

bool PhotoFiles::isSaved(const QString &path)
{
    // Only digits may stand between the prefix and ".jpg", so a further "/" or ".." is refused;
    // "\z", unlike "$", also refuses a final line break.
    static const QRegularExpression name(R"(\A[0-9]+\.jpg\z)");
    const QString prefix = documentsDirectory();
    return path.startsWith(prefix) && name.match(path.sliced(prefix.size())).hasMatch();
}

QByteArray PhotoFiles::jpegOf(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return Image(image).jpeg(quality);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The painter is a temporary: it finishes at the end of this statement, before the bitmap is
    // encoded.
    QPainter(&flat).drawImage(flat.rect(), image);
    return Image(flat).jpeg(quality);
}

std::optional<QString> PhotoFiles::write(const QString &prefix, const QByteArray &jpeg)
{
    // If 1000.jpg and 1001.jpg exist, a start at 1000 writes 1002.jpg. A failed write ends the
    // search and is not tried under the next number.
    for (qint64 number = currentTimeMillis();; ++number) {
        const QString path = prefix + QString::number(number) + ".jpg";
        if (!QFileInfo::exists(path))
            return Files::write(path, jpeg) ? std::optional(path) : std::nullopt;
    }
}
