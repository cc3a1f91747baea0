/*
 * Compares opening the photo picker over a library of 5,000 files with opening it over 50, and
 * allows the larger at most three times the time. Each reading builds its own app, fills the
 * library before signing in, and takes the median of nine openings, each cancelled so that the
 * next starts from the same screen.
 */
#include "Bench.h"
#include "Controllers/AlbumController/KNAlbumUploadController.h"
#include "Controllers/AlbumController/Picker/KNAssetListViewController.h"
#include "sandbox/AlbumDesk.h"
#include "sandbox/Pictures.h"
#include "support/TestApp.h"

#include <filesystem>

namespace {

/// From the click that opens the picker, through listing the library, until the grid is painted with its thumbnails.
double openAlbumMillis(int photos)
{
    TestApp app;
    const QString folder = app.school.desk<sandbox::AlbumDesk>().libraryFolder(), photo = app.scratchPath("photo.jpg");
    QDir().mkpath(folder);
    sandbox::Pictures::photo(1, {2000, 1500}).save(photo);
    // Hard links give thousands of files for one encoded picture; they need both folders on the
    // same filesystem.
    for (int number = 0; number < photos; ++number)
        std::filesystem::create_hard_link(photo.toStdString(),
                                          QString("%1/IMG_%2.jpg").arg(folder).arg(number).toStdString());
    app.signIn();
    app.open<KNAlbumUploadController>();
    return medianOf(9, [&] {
        QWidget *button = app.find("批量选择");
        const double millis = millisOf([&] {
            app.tap(button);
            app.window().repaint();
        });
        EXPECT_TRUE(app.top<KNAssetListViewController>());
        app.tap("取消");
        return millis;
    });
}

const Figure openAlbum("open-album", 3, [] {
    return interleaved(
        5, [] { return openAlbumMillis(5'000); }, [] { return openAlbumMillis(50); });
});

} // namespace
