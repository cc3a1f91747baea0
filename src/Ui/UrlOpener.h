#pragma once

#include "Platform/Root.h"

#include <functional>

/// Hands addresses to other applications. They travel as plain text, since QUrl would lower-case their hosts.
class UrlOpener : public Shared<UrlOpener> {
public:
    /// `shown` names the address to the teacher where nothing opens it: the address itself unless it is given, for
    /// one that carries a secret.
    static void openURL(const QString &address, const QString &shown = {})
    {
        sharedInstance().handler(address, shown.isEmpty() ? address : shown);
    }

    /// Asks the desktop's xdg-open; an alert names the address where it has no program for it or cannot start.
    static void openOnDesktop(const QString &address, const QString &shown);

    std::function<void(const QString &address, const QString &shown)> handler = openOnDesktop;
};
