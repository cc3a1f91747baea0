/*
 * Holds a named image as its name alone, looking its pixels up at each request, and any other as
 * decoded pixels.
 */
#include "Platform/Image.h"

#include "Platform/ImageDecoder.h"
#include "Platform/NamedImages.h"

#include <QBuffer>

namespace {

QByteArray encoded(const QImage &pixels, const char *format, int quality)
{
    QBuffer buffer;
    // Saving a null image fails, so it gives empty bytes.
    return pixels.save(&buffer, format, quality) ? buffer.data() : QByteArray();
}

} // namespace

Image Image::named(const QString &name)
{
    Image image;
    if (NamedImages::contains(name)) {
        image.name_ = name;
        // A drawing 48 pixels wide thus measures 24 points.
        image.scale_ = screenScale;
    }
    return image;
}

Image Image::fromData(const QByteArray &bytes, int scale, QSize shown)
{
    // Empty bytes never reach the decoder.
    return bytes.isEmpty() ? Image() : Image(ImageDecoder::decode(bytes, shown), scale);
}

QImage Image::pixels() const
{
    return name_.isEmpty() ? pixels_ : NamedImages::pixels(name_);
}

QByteArray Image::png() const
{
    return encoded(pixels(), "PNG", -1);
}

QByteArray Image::jpeg(int quality) const
{
    return encoded(pixels(), "JPEG", quality);
}
