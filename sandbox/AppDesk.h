#pragma once

#include "sandbox/School.h"

namespace sandbox {

/// The app centre's list, and the web apps on it. Their pages need the token.
class AppDesk : public Desk {
public:
    struct Notice {
        QString title;
        QString text;
        QString from;
        /// Ids, separated by commas.
        QString recipients;
        /// Whether it links to the school's attachments.
        bool attached = false;
    };
    /// A file that a notice links to.
    struct Attachment {
        /// What the link says.
        QString title;
        /// Under the school, percent-encoded as a page writes it.
        QString path;
        /// The link's `download` name, if it has one.
        QString downloadName;
        Reply reply;
    };

    explicit AppDesk(School &school);

    /// Adds an application to the list. `url` is taken as it is unless it begins with "/". Takes the server's lock,
    /// as `notices` does.
    void addApp(const QString &group, const QString &name, const QString &remark, const QString &glyph,
                const QString &url, const QString &shortcutFlag = "8501", bool recommended = false);

    /// Newest first.
    QList<Notice> notices() const;
    /// What the notice of the parents' meeting links to: a PDF, which shows in the page, and files that a browser
    /// saves, named by the address, by `Content-Disposition` in UTF-8 either way, and by the link.
    QList<Attachment> attachments() const;

private:
    /// Adds a page that, once loaded, sends the bridge `commands`, written as script.
    void routePage(const QString &path, const QString &title, const QString &commands,
                   std::function<QString(const Request &, const Person &)> body);
    void routeNotices();
    void routeAlbums();
    void routeOffice();
    QJsonArray list() const;

    School &school_;
    QList<std::pair<QString, QJsonArray>> groups_;
    QList<Notice> notices_;
    QList<Attachment> attachments_;
    int nextAppId_ = 3001;
};

} // namespace sandbox
