#pragma once

#include "Ui/Screen.h"

/// The wallet's web page. Its return address goes to the URL entry, as another application's would.
class WalletController : public Screen {
public:
    QString address;
    /// Called with a status when the page fails to load, and again when the screen has closed for any reason.
    std::function<void(const QString &status)> onGivenUp;

protected:
    void viewDidLoad() override;
    void viewDidClose() override;

private:
    bool shouldStartLoad(const QString &wanted);

    /// The engine reports a navigation that was refused as a load that failed.
    bool lastWasRefused_ = false;
};
