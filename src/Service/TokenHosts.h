#pragma once

#include <QHash>
#include <QString>

/// The hosts whose addresses may carry the access token: the platform's, those of the identity's stored applications
/// and those that `token_hosts` adds. Ports make no difference. A host that a setting names with https has the token
/// only in its https addresses. In a school whose web host is named with https, an http address has it only when its
/// host is in `token_hosts` or a host setting names it without https.
class TokenHosts {
public:
    /// For a web app, which also trusts the host of the page that it opened.
    explicit TokenHosts(const QString &openedPage = {});

    /// The one test of whether the token may go to `address`, for pages, pictures and downloads alike.
    bool mayCarryToken(const QString &address) const;

private:
    struct Reach {
        /// Whether its http addresses may carry the token, as far as what trusts the host says.
        bool overHttp = false;
        /// A setting names it with https, which nothing else undoes.
        bool httpsBySetting = false;
    };

    void trust(const QString &address, bool overHttp, bool httpsBySetting = false);

    QHash<QString, Reach> reach_;
};

/// A picture's address with the stored access token in its query, if its host may have it; otherwise unchanged.
QString pictureUrlWithToken(const QString &url);
