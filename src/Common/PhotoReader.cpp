#include "Common/PhotoReader.h"

#include "Platform/Files.h"
#include "Platform/ImageDecoder.h"

#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr qint64 mostBytes = 128 * 1024 * 1024;

/// The decoder fills the rest of such a file with grey and calls that a success.
bool isCutShortJpeg(const QByteArray &bytes)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return false;
    // The segments before the scan are stepped over, as one may hold a preview with an end mark of its own.
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == '\xFF' && bytes[at + 1] != '\xDA')
        at += bytes[at + 1] == '\xFF' ? 1 : 2 + qFromBigEndian<quint16>(bytes.constData() + at + 2);
    return bytes.lastIndexOf("\xFF\xD9") < at;
}

/// Empty for a file that is missing, too large to read or cut short.
QByteArray readable(const QString &path)
{
    const QFileInfo file(path);
    const QByteArray bytes = file.isFile() && file.size() <= mostBytes ? Files::read(path).value_or("") : "";
    return isCutShortJpeg(bytes) ? QByteArray() : bytes;
}

} // namespace

QImage PhotoReader::scaled(const QString &path, const std::function<QSize(QSize)> &sizeFor)
{
    return ImageDecoder::decode(readable(path), sizeFor);
}

QImage PhotoReader::part(const QString &path, QRect part, QSize wanted)
{
    return ImageDecoder::decodePart(readable(path), part, wanted);
}

QImage PhotoReader::fitted(const QString &path, QSize bounds, QSize *upright)
{
    return scaled(path, [bounds, upright](QSize size) {
        if (upright)
            *upright = size;
        return size.scaled(bounds.boundedTo(size), Qt::KeepAspectRatio).expandedTo({1, 1});
    });
}

QImage PhotoReader::thumbnail(const QString &path, int side)
{
    const QImage image = scaled(
        path, [side](QSize size) { return size.scaled(side, side, Qt::KeepAspectRatioByExpanding).boundedTo(size); });
    const int kept = std::min(image.width(), image.height());
    return image.copy((image.width() - kept) / 2, (image.height() - kept) / 2, kept, kept);
}
