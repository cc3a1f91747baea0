#pragma once

#include <QFont>
#include <QImage>
#include <QStringList>

/// The application's own pictures, drawn from the icon font by one table.
namespace NamedImages {

bool contains(const QString &name);
QStringList names();
/// At `Image::screenScale`. Drawn once and kept.
QImage pixels(const QString &name);
/// The icon font's name for the picture's glyph; empty for a plain plate.
QString glyphOf(const QString &name);

/// The icon font, in which a glyph's name is its ligature.
QFont iconFont(int pixelSize);

} // namespace NamedImages
