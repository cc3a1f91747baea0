#pragma once

#include "sandbox/People.h"
#include "sandbox/Server.h"

#include <QDateTime>

namespace sandbox {

class Authority;

inline const QString mobileBase = QStringLiteral("/norv-mobile/");
inline const QString oaBase = QStringLiteral("/norv-oa-mobile/");

struct Account {
    QString userName;
    QString userId;
    QString password;
    QStringList identityIds;
};

/// A copy that shares no storage with `list`, taken under the server's lock. A handler may then change the original
/// in place while another thread reads the copy: Qt tells a shared copy from the original only by a count that it
/// reads unordered.
template <class T>
QList<T> unshared(const QList<T> &list)
{
    return QList<T>(list.cbegin(), list.cend());
}

/// One feature of the school: its data, and the routes that its constructor adds.
class Desk {
public:
    virtual ~Desk() = default;
    /// The school is open and has its address. Slow things, which tests ask for only when they need them, are
    /// started here when `everything` is set.
    virtual void opened(bool /*everything*/) {}
};

/// A whole school on loopback, with its state in memory.
class School {
public:
    /// Who a token stands for.
    struct Login {
        QString userName;
        /// Empty until an identity has been selected with the token.
        QString identityId;
    };
    using IdentityHandler = std::function<Reply(const Request &, const Person &caller)>;

    struct Options {
        /// For the settings file and whatever else must be on disk.
        QString directory;
        /// Another is taken when this one is busy.
        int port = 0;
        /// The seeded data leads up to this moment.
        QDateTime openedAt = QDateTime::currentDateTime();
        bool everything = false;
        /// Serves https under an authority of its own, whose certificate `authorityFile` holds, and has its chat
        /// require TLS under the same authority.
        bool https = false;
    };

    explicit School(Options options);
    ~School();

    const Options options;
    Server server;
    /// The client's settings for this school. No handler reads them.
    QMap<QString, QString> settings;

    /// What a test reads or changes of the school while the client runs; each takes the server's lock.
    QString nameOf(const QString &personId) const;
    void rename(const QString &personId, const QString &name);
    /// An empty one when there is none of that name.
    Account account(const QString &userName) const;
    void setPassword(const QString &userName, const QString &password);
    /// Every token issued so far.
    QStringList tokens() const;

    /// Writes `settings` and gives the file's path.
    QString writeSettings() const;

    template <class T>
    T &desk()
    {
        for (const auto &each : desks_) {
            if (auto *found = dynamic_cast<T *>(each.get()))
                return *found;
        }
        qFatal("School: no such desk");
    }

    /// `options.openedAt`, plus the time since.
    QDateTime now() const { return options.openedAt.addMSecs(QDateTime::currentMSecsSinceEpoch() - realStart_); }
    /// "http://127.0.0.1:port", or "https://" for a school that serves https, and the path.
    QString url(const QString &path = {}) const;
    QString authorityFile() const { return options.directory + "/authority.pem"; }
    /// Needs the token.
    QString headUrl(const QString &personId) const { return url("/pictures/head/" + personId + ".png"); }
    /// These two need none.
    QString photoUrl(int seed) const { return url("/pictures/photo/" + QString::number(seed) + ".jpg"); }
    QString iconUrl(const QString &glyph, int seed) const
    {
        return url("/pictures/icon/" + glyph + '/' + QString::number(seed) + ".png");
    }

    /// A route that answers 401 unless the request's token has selected an identity.
    void routeForIdentity(const QString &path, IdentityHandler handler);
    static Reply unauthorised();

private:
    // The desks' handlers, which run under the lock, work on the school's records directly.
    friend class AccountDesk;
    friend class CircleDesk;
    friend class ContactDesk;
    friend class MessageDesk;
    friend class TreeDesk;

    /// Null when there is nobody of that id.
    Person *person(const QString &id);
    const Person *person(const QString &id) const;
    /// Null unless the request carries a token that was issued here.
    Login *loginOf(const Request &request);

    template <class T>
    void add()
    {
        desks_.push_back(std::make_unique<T>(*this));
    }
    void routePictures();

    qint64 realStart_ = QDateTime::currentMSecsSinceEpoch();
    std::shared_ptr<const Authority> authority_;
    std::vector<std::unique_ptr<Desk>> desks_;
    QList<Person> people_ = seedPeople();
    QMap<QString, Account> accounts_;
    QMap<QString, Login> logins_;
};

} // namespace sandbox
