#include "Common/Pictures.h"

#include <QHash>

Image scaleImageToSize(const Image &image, QSize size)
{
    return image ? Image(image.pixels().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)) : Image();
}

QByteArray storedPicture(const Image &image)
{
    const auto encode = [&] { return scaleImageToSize(image, {80, 80}).png(); };
    if (image.name().isEmpty())
        return encode();
    // A whole contact list may be stored with the same default picture.
    static QHash<QString, QByteArray> named;
    QByteArray &png = named[image.name()];
    if (png.isEmpty())
        png = encode();
    return png;
}
