#pragma once

#include "sandbox/School.h"

namespace sandbox {

/// Personal and class albums, and the folder that stands for the device's photo library.
class AlbumDesk : public Desk {
public:
    static inline const QString classCode = QStringLiteral("33010688302");

    struct Upload {
        QString description;
        /// Places in `photos`.
        QList<int> photos;
    };
    struct Album {
        int id;
        /// A class's code; empty for a personal album.
        QString orgCode;
        /// The identity whose personal album this is.
        QString owner;
        QString name;
        QList<Upload> uploads;
    };

    explicit AlbumDesk(School &school);
    void opened(bool everything) override;

    /// Not there until it is filled.
    QString libraryFolder() const { return school_.options.directory + "/相机胶卷"; }
    /// IMG_01.jpg to IMG_14.jpg, oldest first, and the albums 春游 and 课堂 with the next four and three.
    void fillLibrary() const;

    /// The page that shows an album, which needs the token.
    QString albumUrl(int id) const { return school_.url(oaBase + pageOf(id)); }

    /// Takes the server's lock.
    QList<Album> albums() const;

private:
    static QString pageOf(int id) { return "client/album/view?id=" + QString::number(id); }
    Album &add(const QString &orgCode, const QString &owner, const QString &name);
    Reply listThemes(const Request &request, const Person &);
    Reply savePersonal(const Request &request, const Person &caller);
    Reply saveToClass(const Request &request, const Person &);
    Reply store(const Request &request, const std::function<Album *()> &target);
    Reply show(const Request &request, const Person &caller);

    School &school_;
    QList<Album> albums_;
    QByteArrayList photos_;
};

} // namespace sandbox
