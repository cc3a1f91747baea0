#pragma once

#include "Platform/Timer.h"
#include "Ui/TabBarController.h"

/// The signed-in app: messages, apps, contacts and the personal page.
class KNTabBarViewController : public TabBarController {
public:
    enum Tab { Messages, Apps, Contacts, Me };

    /// Asks how many friend requests are waiting, for the badge of the contacts tab.
    void checkPartlyFirend();

protected:
    void viewDidLoad() override;
    void viewDidClose() override { timer.stop(); }

private:
    Timer timer;
};
