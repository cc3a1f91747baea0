#pragma once

#include "Controllers/SettingController/OptionListController.h"

/// Which messages the platform-message view lists. Stored at once, and only here.
class KNMessageWatchOptionController : public OptionListController {
protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void choose(int option) override;
};
