/*
 * Gives the album tests a signed-in app whose upload form is already open. The constructor fills
 * the library, signs in, opens a recording screen and puts the form above it, so that a form which
 * closes leaves its result in the opener's pages. The helpers then drive the form by the texts on
 * screen.
 */
#pragma once

#include "Controllers/AlbumController/KNAlbumUploadController.h"
#include "sandbox/AlbumDesk.h"
#include "support/TestApp.h"

inline const AlbumTarget personalAlbum{"0", "1001", "demo"};

inline AlbumTarget classAlbum(const QString &id = {}, const QString &title = {})
{
    return {sandbox::AlbumDesk::classCode, id, title};
}

/// Signed in, with a filled photo library and the upload form open over a screen that takes its result.
class AlbumApp : public TestApp {
public:
    struct Opener : Screen, UnwindTarget {
        void close(const Segue &segue) override
        {
            // A form that closes without a page to load is recorded as "none", which keeps it
            // apart from one that never closed.
            pages << segue.sourceAs<KNAlbumUploadController>()->outParam_backLoadUrl.value_or("none");
        }
        QStringList pages;
    };

    explicit AlbumApp(const AlbumTarget &target = personalAlbum)
    {
        desk.fillLibrary();
        signIn();
        opener = open<Opener>();
        openForm(target);
    }

    void openForm(const AlbumTarget &target)
    {
        open<KNAlbumUploadController>([&](auto &form) { form.inParamForKNAlbumUploadController = target; });
    }

    // Static because it serves as a default argument below, where a member that needs an object is
    // not allowed. Number 1 gives IMG_01.jpg.
    static QString photo(int number) { return QString::asprintf("IMG_%02d.jpg", number); }
    QString libraryPath(const QString &name) const { return desk.libraryFolder() + '/' + name; }

    void pickOne(const QString &name = photo(1))
    {
        tap("添加照片");
        tap("从相册选择");
        tap(name);
    }
    /// In the grid.
    void mark(const QList<int> &numbers)
    {
        for (const int number : numbers)
            tap("选择" + photo(number));
    }

    // Needs a strip on screen, since at(0) has no answer for an empty list.
    QStringList strip() const { return visible<PhotoStrip>().at(0)->paths(); }

    sandbox::AlbumDesk &desk = school.desk<sandbox::AlbumDesk>();
    Opener *opener = nullptr;
};
