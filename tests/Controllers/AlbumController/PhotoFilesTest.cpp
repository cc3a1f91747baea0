/*
 * Exercises how a picked photo is turned into a stored JPEG, and how the photo library folder is
 * listed and added to. The fixture gives each test its own scratch library and wraps the
 * asynchronous calls, so that a test reads as plain input and result. Stored photos land in the
 * data directory and library pictures in the scratch library, and the names of both come from the
 * current millisecond.
 */
#include "Common/PhotoFiles.h"

#include "Common/Deployment.h"
#include "Common/PhotoLibrary.h"
#include "Common/Time.h"
#include "Platform/Files.h"
#include "sandbox/Pictures.h"
#include "support/TestRoot.h"

#include <QPainter>
#include <QRegularExpression>
#include <csignal>
#include <sys/resource.h>

using sandbox::Pictures::encode;
using sandbox::Pictures::photo;
using sandbox::Pictures::withSegment;
using testing::ElementsAre;

namespace {

class PhotoStorage : public testing::Test, public TestRoot {
protected:
    // The folder is named here but not created, so a test that needs it must write into it or have
    // it made by a save.
    PhotoStorage() { Deployment::sharedInstance().photoLibrary = scratchPath("library"); }

    QString fileOf(const QByteArray &bytes, const QString &name = "original")
    {
        // The name may hold folders, as in "trip/c.jpeg"; they are made on the way.
        const QString path = scratchPath(name);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()) && Files::write(path, bytes));
        return path;
    }

    /// Empty when the pick is dropped.
    static QString save(const PhotoFiles::Original &original)
    {
        // Unset means no answer yet, while an empty string means the pick was dropped. Without the
        // difference the wait below could not tell when to stop.
        std::optional<QString> path;
        PhotoFiles::saveImage(original, [&](const auto &picked) { path = picked ? picked->url : ""; });
        EXPECT_TRUE(waitFor([&] { return path.has_value(); }));
        return path.value_or("");
    }

    static QStringList savedFiles() { return QDir(Root::dataDirectory()).entryList({"Documentation*"}); }

    /// "album: file file", one an album.
    static QStringList albums()
    {
        std::optional<QList<PhotoAlbum>> found;
        PhotoLibrary::albums([&](const QList<PhotoAlbum> &albums) { found = albums; }, {});
        EXPECT_TRUE(waitFor([&] { return found.has_value(); }));
        QStringList lines;
        // Taken by value because replaceInStrings edits the list in place to cut the paths down to
        // file names.
        for (PhotoAlbum album : *found)
            lines << album.name + ": " + album.photos.replaceInStrings(QRegularExpression(".*/"), "").join(' ');
        return lines;
    }
};

} // namespace

TEST_F(PhotoStorage, TheShorterSideBecomes300PointsAtScale2)
{
    // The shorter side becomes 600 pixels: 2000x1500 shrinks by 2.5 to 800x600, and 200x100 grows
    // by 6 to 1200x600. For 600x1001 the longer side is 500.5 points, rounded to 501, hence 1002
    // pixels.
    const std::pair<QSize, QSize> cases[] = {{{2000, 1500}, {800, 600}},
                                             {{200, 100}, {1200, 600}},
                                             {{600, 1001}, {600, 1002}}, // 500.5 points round up
                                             {{1, 1}, {600, 600}}};
    for (const auto &[original, stored] : cases) {
        const QImage picture = photo(1, original);
        // Naming the format makes loading fail if the stored file is not a JPEG. The next check
        // repeats this with a file in place of a picture in memory.
        EXPECT_EQ(QImage(save(picture), "JPEG").size(), stored) << original.width();
        EXPECT_EQ(QImage(save(fileOf(encode(picture, "JPEG"))), "JPEG").size(), stored) << original.width();
    }
}

TEST_F(PhotoStorage, APhotoIsTurnedUprightAndTransparencyBecomesWhite)
{
    QImage sideways(1600, 1200, QImage::Format_RGB32);
    sideways.fill(Qt::blue);
    // The temporary painter ends with this statement, so the drawing is finished before the image
    // is encoded. The left half is red and the right half blue.
    QPainter(&sideways).fillRect(0, 0, 800, 1200, Qt::red);
    const QImage upright(save(fileOf(sandbox::Pictures::turnedAQuarter(sideways))));
    ASSERT_EQ(upright.size(), QSize(600, 800));
    // Red must end up on top and blue below; a turn the wrong way would swap them. Both points lie
    // far from the border at 400, and 240 leaves room for JPEG loss.
    EXPECT_GT(upright.pixelColor(550, 100).red(), 240);
    EXPECT_GT(upright.pixelColor(50, 700).blue(), 240);

    QImage clear(40, 40, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_EQ(QImage(save(fileOf(encode(clear, "PNG")))).pixelColor(300, 300), Qt::white);
}

TEST_F(PhotoStorage, BadPicturesAreDroppedAndLeaveNoFile)
{
    const QByteArray jpeg = encode(photo(1), "JPEG"), png = encode(photo(1), "PNG");
    QByteArray enormous = jpeg;
    // In a JPEG the frame header's height and width start 5 bytes after its marker. Both become
    // 0xF001, or 61441, which has no zero byte to cut the C string short.
    enormous.replace(enormous.indexOf("\xFF\xC0") + 5, 4, "\xF0\x01\xF0\x01");
    // The preview case holds an end marker early in the file, so finding one somewhere does not
    // prove the photo whole. The thin picture, 110x1, would become 66000 pixels wide, above the
    // 65535 that a JPEG can hold.
    const QMap<QString, QByteArray> files = {
        {"empty", {}},
        {"text", "not a picture"},
        {"half a JPEG", jpeg.left(jpeg.size() / 2)},
        {"half a JPEG with a whole preview", withSegment(jpeg.left(jpeg.size() / 2), "\xFF\xD8\xFF\xD9")},
        {"half a PNG", png.left(png.size() / 2)},
        {"enormous", enormous},
        {"too thin", encode(photo(1, {110, 1}), "PNG")}};
    for (const QString &name : files.keys())
        EXPECT_EQ(save(fileOf(files[name])), "") << qPrintable(name);
    EXPECT_EQ(save(scratchPath("missing.jpg")), "");
    EXPECT_EQ(save(QImage()), "");
    EXPECT_EQ(save(photo(1, {1, 30'000})), "");
    EXPECT_THAT(savedFiles(), testing::IsEmpty());
    // Extra bytes after a complete picture do no harm, unlike missing ones.
    EXPECT_NE(save(fileOf(jpeg + "what a phone appends")), "");
}

TEST_F(PhotoStorage, AWriteThatFailsHalfWayLeavesNothing)
{
    rlimit former = {};
    getrlimit(RLIMIT_FSIZE, &former);
    // Only the soft limit is lowered, so that it can be raised again afterwards.
    const rlimit small = {1000, former.rlim_max};
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const QString path = save(photo(1));
    // The limit holds for the whole process, so it is lifted before the checks, whose failure
    // messages may themselves be written to a file.
    setrlimit(RLIMIT_FSIZE, &former);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(path, "");
    EXPECT_THAT(savedFiles(), testing::IsEmpty());
}

TEST_F(PhotoStorage, PhotosOfOneMillisecondGetNamesOfTheirOwnThatNoOtherPathPassesFor)
{
    const auto named = [](qint64 number) { return Root::dataPath(QString("Documentation%1.jpg").arg(number)); };
    const QString first = save(photo(1));
    EXPECT_EQ(first, named(currentTimeMillis()));
    // The name for this millisecond is taken, so the number moves up by one.
    EXPECT_EQ(save(photo(2)), named(currentTimeMillis() + 1));

    EXPECT_TRUE(PhotoFiles::isSaved(first));
    // These catch loose matching: a trailing newline, a valid path as the end of a longer one, and
    // a right beginning that climbs out of the folder.
    for (const QString &path : QStringList{"", "/etc/passwd", databasePath(), first + '\n', "/other" + first,
                                           Root::dataPath("Documentation/../../1.jpg")})
        EXPECT_FALSE(PhotoFiles::isSaved(path)) << qPrintable(path);
}

TEST_F(PhotoStorage, AlbumsAreTheFoldersThatHoldPicturesOldestFirst)
{
    // Endings match in either case, and a folder is not a picture whatever its name. Hidden
    // entries are skipped, and so are folders more than one level down.
    for (const char *name : {"a.jpg", "b.PNG", ".hidden.jpg", "notes.txt", "trip/c.jpeg", "trip/film.mp4",
                             "trip/deeper/d.jpg", "films/film.mp4", "folder.jpg/notes.txt", ".cache/e.jpg"})
        fileOf("bytes", QString("library/") + name);
    QFile older(scratchPath("library/b.PNG"));
    // A file's time can be set only while it is open, and Append opens it without emptying it.
    // Being dated 1970 puts b.PNG before a.jpg, against the order of their names.
    ASSERT_TRUE(older.open(QIODevice::Append) &&
                older.setFileTime(QDateTime::fromSecsSinceEpoch(1), QFile::FileModificationTime));
    EXPECT_THAT(albums(), ElementsAre("library: b.PNG a.jpg", "trip: c.jpeg"));
}

TEST_F(PhotoStorage, ASavedPictureJoinsTheLibraryAtItsOwnSize)
{
    const auto keep = [](const Image &image) {
        std::optional<bool> saved;
        PhotoLibrary::savePicture(image, [&](bool success) { saved = success; });
        return waitFor([&] { return saved.has_value(); }) && *saved;
    };
    EXPECT_FALSE(keep({}));
    EXPECT_TRUE(keep(Image(photo(1))));
    EXPECT_TRUE(keep(Image(photo(2))));
    const qint64 now = currentTimeMillis();
    // Both saves fall in the same millisecond, so the second takes the next number, and the
    // listing shows them in that order.
    EXPECT_THAT(albums(), ElementsAre(QString("library: IMG_%1.jpg IMG_%2.jpg").arg(now).arg(now + 1)));
    EXPECT_EQ(QImage(scratchPath(QString("library/IMG_%1.jpg").arg(now))).size(), photo(1).size());

    // The library's parent is now an ordinary file, so the folder cannot be made and the save has
    // to report failure.
    Deployment::sharedInstance().photoLibrary = fileOf("a file") + "/library";
    EXPECT_FALSE(keep(Image(photo(1))));
}
