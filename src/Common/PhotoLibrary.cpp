#include "Common/PhotoLibrary.h"

#include "Common/Deployment.h"
#include "Common/PhotoFiles.h"
#include "Platform/MainQueue.h"

#include <QDir>
#include <QImageReader>
#include <QStandardPaths>
#include <dirent.h>
#include <sys/stat.h>

namespace {

/// By POSIX calls, which list thousands of files several times faster than QDir does.
QStringList picturesIn(const QString &folder)
{
    static const QByteArrayList suffixes = QImageReader::supportedImageFormats();
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(opendir(QFile::encodeName(folder)), closedir);
    std::vector<std::pair<time_t, QString>> found;
    while (const dirent *entry = listing ? readdir(listing.get()) : nullptr) {
        const char *dot = std::strrchr(entry->d_name, '.');
        struct stat status = {};
        if (entry->d_name[0] != '.' && dot && suffixes.contains(QByteArray(dot + 1).toLower()) &&
            fstatat(dirfd(listing.get()), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode))
            found.emplace_back(status.st_mtime, QFile::decodeName(entry->d_name));
    }
    std::ranges::sort(found);
    QStringList paths;
    for (const auto &[time, name] : found)
        paths << folder + '/' + name;
    return paths;
}

} // namespace

QString PhotoLibrary::folder()
{
    const QString &chosen = Deployment::sharedInstance().photoLibrary;
    return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : chosen;
}

bool PhotoLibrary::isDenied()
{
    const QFileInfo root(folder());
    return root.exists() && !(root.isDir() && root.isReadable() && root.isExecutable());
}

void PhotoLibrary::albums(std::function<void(const QList<PhotoAlbum> &)> done)
{
    const auto list = [root = QDir(folder()).absolutePath()] {
        QList<PhotoAlbum> albums = {{QDir(root).dirName(), picturesIn(root)}};
        for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            albums.append({name, picturesIn(root + '/' + name)});
        albums.removeIf([](const PhotoAlbum &album) { return album.photos.isEmpty(); });
        return albums;
    };
    MainQueue::runInBackground(list, std::move(done));
}

void PhotoLibrary::savePicture(const Image &image, std::function<void(bool)> done)
{
    MainQueue::runInBackground([pixels = image.pixels()] { return PhotoFiles::jpegOf(pixels); },
                               [done = std::move(done)](const QByteArray &jpeg) {
                                   done(!jpeg.isEmpty() && QDir().mkpath(folder()) &&
                                        PhotoFiles::write(folder() + "/IMG_", jpeg));
                               });
}
