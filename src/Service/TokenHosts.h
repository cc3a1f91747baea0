#pragma once

#include <QHash>
#include <QString>

/// The hosts whose addresses may carry the access token: the platform's, those of the identity's stored applications
/// and those that `token_hosts` adds. Ports make no difference. A host that a setting names with https has the token
/// only in its https addresses.
class TokenHosts {
public:
    /// For a web app, which also trusts the host of the page that it opened.
    explicit TokenHosts(const QString &openedPage = {});

    /// The one test of whether the token may go to `address`, for pages, pictures and downloads alike.
    bool mayCarryToken(const QString &address) const;

private:
    void trust(const QString &address, bool httpsOnly = false);

    /// Each host, and whether only https may carry the token to it.
    QHash<QString, bool> httpsOnly_;
};

/// A picture's address with the stored access token in its query, if its host may have it; otherwise unchanged.
QString pictureUrlWithToken(const QString &url);
