/*
 * Keeps albums and their photos in memory and serves the requests that list, fill and show them.
 * Both save handlers go through store, which checks the files and then asks the function it was
 * given for the album to fill. An upload holds indexes into photos_, the one list of image bytes,
 * and the album page turns each index into a picture address. An album with an empty owner belongs
 * to a class; a personal one opens only for its owner.
 */
#include "sandbox/AlbumDesk.h"

#include "sandbox/Page.h"
#include "sandbox/Pictures.h"

#include <QDir>

namespace sandbox {

AlbumDesk::AlbumDesk(School &school) : school_(school)
{
    school.settings["photo_library"] = libraryFolder();
    // These are the first albums, so they get the ids 11, 12 and 13.
    for (const char *name : {"春季运动会", "科技节", "课堂瞬间"})
        add(classCode, {}, name);

    // The handlers are member function pointers, so bind_front supplies this and leaves the
    // request and the person to be passed in.
    const auto route = [this](const char *path, auto handler) {
        school_.routeForIdentity(oaBase + path, std::bind_front(handler, this));
    };
    route("client/oaClassAlbum/doselectAlbum", &AlbumDesk::listThemes);
    route("client/psPersonPhoto/save", &AlbumDesk::savePersonal);
    route("client/oaClassPhoto/save", &AlbumDesk::saveToClass);
    route("client/album/view", &AlbumDesk::show);
    school.routeForIdentity("/pictures/album", [this](const Request &request, const Person &) {
        // An index outside photos_ gives an empty array, which becomes the 404 below.
        const QByteArray photo = photos_.value(request.param("photo").toInt());
        return photo.isEmpty() ? Reply{404} : Reply{200, photo, "image/jpeg"};
    });
}

void AlbumDesk::opened(bool everything)
{
    if (everything)
        fillLibrary();
}

QList<AlbumDesk::Album> AlbumDesk::albums() const
{
    const auto guard = school_.server.lock();
    // A copied QList shares its data, nested lists included, so each level is unshared while the
    // lock is held. Otherwise the caller's copy could still share lists with albums_.
    QList<Album> copy = unshared(albums_);
    for (Album &album : copy) {
        album.uploads = unshared(album.uploads);
        for (Upload &upload : album.uploads)
            upload.photos = unshared(upload.photos);
    }
    return copy;
}

void AlbumDesk::fillLibrary() const
{
    // The number runs on across the folders, 1 to 14, 15 to 18 and 19 to 21. Each fourth photo is
    // upright: 4, 8, 12, 16 and 20.
    int number = 0;
    for (const auto &[album, count] : {std::pair{"", 14}, {"春游", 4}, {"课堂", 3}}) {
        const QDir folder(libraryFolder() + '/' + album);
        folder.mkpath(".");
        for (int i = 0; i < count; ++i) {
            ++number;
            Pictures::photo(number, number % 4 ? QSize(800, 600) : QSize(600, 800))
                .save(folder.filePath(QString::asprintf("IMG_%02d.jpg", number)));
        }
    }
}

// The id is the album's place plus 11, which stays unique as long as albums are only appended. Use
// the returned reference before another album is added, since that can move the list's elements.
AlbumDesk::Album &AlbumDesk::add(const QString &orgCode, const QString &owner, const QString &name)
{
    return albums_.emplace_back(Album{int(albums_.size()) + 11, orgCode, owner, name});
}

Reply AlbumDesk::listThemes(const Request &request, const Person &)
{
    QJsonArray themes;
    for (const Album &album : std::as_const(albums_)) {
        if (album.owner.isEmpty() && album.orgCode == decodeOnceMore(request.param("orgCode")))
            themes.append(QJsonObject{{"id", album.id}, {"name", album.name}});
    }
    return Reply::json(themes);
}

Reply AlbumDesk::savePersonal(const Request &request, const Person &caller)
{
    // Everybody has one personal album here, whatever id the client names.
    return store(request, [&] {
        const auto found = std::ranges::find(albums_, caller.id, &Album::owner);
        return found == albums_.end() ? &add({}, caller.id, "我的相册") : &*found;
    });
}

// An empty id asks for a new class album, which needs a name. A given id must belong to a class
// album with the same orgcode; otherwise the null result makes store answer 500.
Reply AlbumDesk::saveToClass(const Request &request, const Person &)
{
    const QString id = request.param("psClassAlbumDomain.id"), name = request.param("psClassAlbumDomain.name"),
                  orgCode = request.param("psClassAlbumDomain.orgcode");
    return store(request, [&]() -> Album * {
        if (id.isEmpty())
            return name.isEmpty() ? nullptr : &add(orgCode, {}, name);
        const auto found = std::ranges::find(albums_, id.toInt(), &Album::id);
        return found != albums_.end() && found->owner.isEmpty() && found->orgCode == orgCode ? &*found : nullptr;
    });
}

// The target function runs only after the files have passed, because it may create an album: a
// rejected upload then leaves no empty album behind.
Reply AlbumDesk::store(const Request &request, const std::function<Album *()> &target)
{
    QList<Part> files = request.parts;
    files.removeIf([](const Part &part) { return part.name != u"file"; });
    // A single file that does not decode as an image rejects the whole upload, as does a request
    // with no part named file.
    if (files.isEmpty() ||
        std::ranges::any_of(files, [](const Part &file) { return QImage::fromData(file.data).isNull(); }))
        return Reply::result("500", "照片无法识别");
    Album *album = target();
    if (!album)
        return Reply::result("500", "相册不存在");
    // Newest first, so first() in the loop is the upload just added.
    album->uploads.prepend({request.param("descriptions")});
    for (const Part &file : std::as_const(files)) {
        // The size before the append is the new photo's index: with 3 photos stored, two files get
        // 3 and 4.
        album->uploads.first().photos << int(photos_.size());
        photos_ << file.data;
    }
    return Reply::result("200", pageOf(album->id));
}

Reply AlbumDesk::show(const Request &request, const Person &caller)
{
    const auto album = std::ranges::find(albums_, request.param("id").toInt(), &Album::id);
    if (album == albums_.end() || !(album->owner.isEmpty() || album->owner == caller.id))
        return page("相册", "<div class=card>相册不存在</div>", 404);
    // The browser fetches each image in a request of its own, which has to carry the token too, so
    // it is encoded for use in a query.
    const QString token = QUrl::toPercentEncoding(request.param("access_token"));
    QString body = "<div class=card><h1>" + album->name.toHtmlEscaped() + "</h1><span class=muted>" +
                   (album->uploads.isEmpty() ? "还没有照片" : "最新上传的照片排在前面") + "</span></div>";
    for (const Upload &upload : std::as_const(album->uploads)) {
        body += "<div class=card>" + upload.description.toHtmlEscaped() + "<div class=photos>";
        for (const int photo : upload.photos)
            body += "<img src='/pictures/album?photo=" + QString::number(photo) + "&amp;access_token=" + token + "'>";
        body += "</div></div>";
    }
    return page(album->name, body);
}

} // namespace sandbox
