#pragma once

#include <QImage>
#include <functional>

/// Reads picture files upright and no larger than needed. Every function may run on any thread, and gives a null
/// image for a file that is missing, cut short, enormous or no picture.
namespace PhotoReader {

/// `sizeFor` is given the upright size before anything is decoded; an empty answer refuses the picture.
QImage scaled(const QString &path, const std::function<QSize(QSize)> &sizeFor);
/// The whole picture within `bounds`; a smaller one stays as it is. `upright`, when given, receives the picture's
/// own size, turned as it is shown.
QImage fitted(const QString &path, QSize bounds, QSize *upright = nullptr);
/// The square in the middle, at most `side` pixels wide.
QImage thumbnail(const QString &path, int side);
/// The `part` of the upright picture, in its own pixels, at `wanted` pixels, which may not be more than the part's.
QImage part(const QString &path, QRect part, QSize wanted);

} // namespace PhotoReader
