#pragma once

#include "Platform/Image.h"

#include <QStringList>
#include <functional>

struct PhotoAlbum {
    QString name;
    /// Paths, oldest first; never empty.
    QStringList photos;
};

/// The device's photo library: a folder and its direct sub-folders. Completions run later, on the main thread.
namespace PhotoLibrary {

QString folder();
/// The folder is there but may not be read. A missing one merely has no albums.
bool isDenied();
/// The folder itself and then its sub-folders by name, leaving out those without a picture.
void albums(std::function<void(const QList<PhotoAlbum> &)> done, std::function<void(const QString &reason)> failed);
/// Adds a picture to the first album, under a name that no other file has. A null image fails.
void savePicture(const Image &image, std::function<void(bool saved)> done);

} // namespace PhotoLibrary
