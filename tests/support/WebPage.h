#pragma once

#include "support/TestApp.h"

/// The web page in front.
class WebPage {
public:
    explicit WebPage(TestApp &app) : app_(app) {}

    /// The script's value; invalid while no page has loaded.
    QVariant evaluate(const QString &script) const;
    /// Waits until a page that holds this text has loaded.
    testing::AssertionResult shows(const QString &piece) const;
    /// Clicks the element with the mouse.
    void tap(const QString &selector) const;
    /// Navigates as a link would, and returns when the client has had its say.
    void navigate(const QString &address) const;
    /// Waits for the engine's picture of the page before taking the window's.
    void screenshot(const QString &name) const;

private:
    void awaitFrames() const;

    TestApp &app_;
};
