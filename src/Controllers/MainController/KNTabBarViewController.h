#pragma once

#include "Ui/TabBarController.h"

/// The signed-in app: messages, apps, contacts and the personal page.
class KNTabBarViewController : public TabBarController {
public:
    enum Tab { Messages, Apps, Contacts, Me };

protected:
    void viewDidLoad() override;
};
