#pragma once

#include "Service/TokenHosts.h"

/// Where a web app's navigations go, and which of them are given the access token.
class WebRouting {
public:
    enum class Route { Page, Companion, Desktop, Video, Bridge, Payment, Refused };

    /// Trusts the hosts that may have the token, and that of `firstAddress`.
    explicit WebRouting(const QString &firstAddress) : tokenHosts_(firstAddress) {}

    static Route routeOf(const QString &address);
    /// Opens the platform's other application, which is handed the bare token.
    static void openCompanion();
    /// A payment address with its host spelt as the URL entry wants it; the engine has lower-cased it.
    static QString paymentAddress(const QString &address);

    /// `address` with the token in its query, if it is a trusted host's and carries none yet.
    QString signedIn(const QString &address) const;

private:
    TokenHosts tokenHosts_;
};
