#pragma once

#include "Platform/Root.h"

#include <functional>

/// Hands addresses to other applications. They travel as plain text, since QUrl would lower-case their hosts.
class UrlOpener : public Shared<UrlOpener> {
public:
    static void openURL(const QString &address) { sharedInstance().handler(address); }

    std::function<void(const QString &)> handler = openOnDesktop;

private:
    static void openOnDesktop(const QString &address);
};
