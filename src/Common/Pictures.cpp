#include "Common/Pictures.h"

#include "Common/Codes.h"
#include "Common/Text.h"
#include "Platform/Defaults.h"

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

QString pictureUrlWithToken(const QString &url)
{
    return withQueryItem(url, UD_ACCESS_TOKEN, Defaults::textOrEmpty(UD_ACCESS_TOKEN));
}
