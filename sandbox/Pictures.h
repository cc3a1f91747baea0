#pragma once

#include <QImage>

/// Pictures painted on demand, each the same for the same arguments.
namespace sandbox::Pictures {

/// The given name on a coloured plate.
QImage head(const QString &name, int seed);
/// A landscape.
QImage photo(int seed, QSize size = {900, 675});
/// A glyph of the icon font on a coloured plate.
QImage icon(const QString &glyph, int seed);

QByteArray encode(const QImage &image, const char *format);
/// A JPEG with an application segment put in front of the others.
QByteArray withSegment(QByteArray jpeg, const QByteArray &segment);
/// A JPEG of the image whose EXIF says that it is shown turned a quarter clockwise.
QByteArray turnedAQuarter(const QImage &image);

} // namespace sandbox::Pictures
