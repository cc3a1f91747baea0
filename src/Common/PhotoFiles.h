#pragma once

#include "Platform/Image.h"

#include <functional>
#include <optional>
#include <variant>

/// A photo that is ready to be uploaded.
struct PickedPhoto {
    /// The thumbnail, read back from the file.
    Image icon;
    /// The file's path.
    QString url;
};

/// The reduced JPEG files of picked photos. They lie in the data directory and are never deleted.
namespace PhotoFiles {

/// A picture file's path, or a picture from the camera.
using Original = std::variant<QString, QImage>;

/// Stores the picture upright, with a shorter side of 300 points. Completes later, on the main thread; with nothing
/// when the picture cannot be read, resized or written.
void saveImage(const Original &original, std::function<void(const std::optional<PickedPhoto> &)> done);
/// Whether `saveImage` gives paths like this one. Ask before opening a path that came from outside.
bool isSaved(const QString &path);

/// With transparency on white; empty for a null image. May run on any thread.
QByteArray jpegOf(const QImage &image);
/// Writes to `prefix`, the time in milliseconds and ".jpg", raising the number until the name is free.
std::optional<QString> write(const QString &prefix, const QByteArray &jpeg);

} // namespace PhotoFiles
