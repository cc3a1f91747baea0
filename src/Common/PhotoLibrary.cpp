/*
 * Presents a folder and its direct sub-folders as albums of photos, and adds pictures to that
 * folder. Whether the folder can be read is found out by opening it: isDenied and albums both
 * judge the `errno` value that listingError gives. The listing itself runs in the background, one
 * call of picturesIn for each folder, while savePicture encodes there and leaves making the folder
 * and the file to the completion.
 */
#include "Common/PhotoLibrary.h"

#include "Common/Deployment.h"
#include "Common/PhotoFiles.h"
#include "Platform/ImageDecoder.h"
#include "Platform/MainQueue.h"

#include <QDir>
#include <QStandardPaths>
#include <dirent.h>
#include <sys/stat.h>

namespace {

/// 0 when the folder can be listed, otherwise an `errno` value.
int listingError(const QString &folder)
{
    // closedir returns 0 when it succeeds, which serves as the answer for a folder that can be
    // listed.
    DIR *listing = opendir(QFile::encodeName(folder));
    return listing ? closedir(listing) : errno;
}

QByteArrayList photoSuffixes()
{
    // Icons, drawings and documents, which Qt may also read, are not photos.
    QByteArrayList suffixes = {"jpg", "jpeg", "png", "gif", "bmp", "webp", "tif", "tiff", "heic", "avif"};
    // A suffix stays only if the decoder names its format, so files that could not be shown are
    // not listed.
    suffixes.removeIf([](const QByteArray &suffix) { return !ImageDecoder::formats().contains(suffix); });
    return suffixes;
}

/// By POSIX calls, which list thousands of files several times faster than QDir does.
QStringList picturesIn(const QString &folder)
{
    static const QByteArrayList suffixes = photoSuffixes();
    // For a folder that cannot be opened the pointer is null: closedir is then not called, and the
    // loop ends at once with no pictures.
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(opendir(QFile::encodeName(folder)), closedir);
    std::vector<std::pair<time_t, QString>> found;
    while (const dirent *entry = listing ? readdir(listing.get()) : nullptr) {
        const char *dot = std::strrchr(entry->d_name, '.');
        // The name is tested first, so that only likely pictures cost a call of fstatat.
        // "Trip.JPG" passes as "jpg", ".hidden.jpg" does not. With flags of 0 links are followed,
        // so a link to a regular file counts and a folder named "a.jpg" does not.
        struct stat status = {};
        if (entry->d_name[0] != '.' && dot && suffixes.contains(QByteArray(dot + 1).toLower()) &&
            fstatat(dirfd(listing.get()), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode))
            found.emplace_back(status.st_mtime, QFile::decodeName(entry->d_name));
    }
    // Pairs compare by time and then by name, which gives files of the same second a fixed order.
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
    // ENOTDIR counts as well: something on the path is there but is no folder.
    const int error = listingError(folder());
    return error == EACCES || error == EPERM || error == ENOTDIR;
}

void PhotoLibrary::albums(std::function<void(const QList<PhotoAlbum> &)> done,
                          std::function<void(const QString &)> failed)
{
    // A missing folder goes on and yields an empty list. Other errors are posted, not called
    // directly, so that the caller has returned before `failed` runs.
    if (const int error = listingError(folder()); error != 0 && error != ENOENT)
        return MainQueue::post(std::bind(std::move(failed), qt_error_string(error)));
    // The root is worked out before the background work starts, which then does not read the
    // deployment settings.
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
    // The tests in the completion run in order: a picture that could not be encoded creates
    // neither a folder nor a file. The name has the form "IMG_1000.jpg".
    MainQueue::runInBackground([pixels = image.pixels()] { return PhotoFiles::jpegOf(pixels); },
                               [done = std::move(done)](const QByteArray &jpeg) {
                                   done(!jpeg.isEmpty() && QDir().mkpath(folder()) &&
                                        PhotoFiles::write(folder() + "/IMG_", jpeg));
                               });
}
