#pragma once

#include "sandbox/School.h"

#include <QSet>

namespace sandbox {

/// Contact lists, home pages and friendships. The last ten parents are on nobody's list until they become friends.
class ContactDesk : public Desk {
public:
    struct FriendRequest {
        QString from;
        QString to;
        /// Percent-encoded, as it arrived.
        QString message;
    };

    explicit ContactDesk(School &school);

    /// What a test reads or changes while the client runs; each takes the server's lock. Oldest first.
    QList<FriendRequest> requests() const;
    void addRequest(const FriendRequest &request);
    void removeRequest(const QString &from, const QString &to);
    bool areFriends(const QString &a, const QString &b) const;

private:
    Reply contactList(const Request &, const Person &caller);
    Reply homePage(const Request &request, const Person &);
    Reply search(const Request &request, const Person &caller);
    Reply requestList(const Request &, const Person &caller);
    Reply requestCount(const Request &, const Person &caller);
    Reply add(const Request &request, const Person &caller);
    Reply decide(const Request &request, const Person &caller);
    Reply remove(const Request &request, const Person &caller);

    QJsonObject describe(const Person &person, const Person &caller) const;
    qsizetype indexOfRequest(const QString &from, const QString &to) const;
    QString policyOf(const QString &id) const;

    School &school_;
    QList<FriendRequest> requests_;
    /// The lesser id first.
    QSet<std::pair<QString, QString>> friendships_;
};

} // namespace sandbox
