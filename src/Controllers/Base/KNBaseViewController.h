#pragma once

#include "Controllers/Base/ExpiredLogin.h"
#include "Ui/Screen.h"

/// A plain screen that renews an old token when it loads.
class KNBaseViewController : public Screen {
protected:
    void viewDidLoad() override { checkExpiredLogin(); }
};
