#pragma once

#include "Controllers/SettingController/OptionListController.h"

/// Who may add this identity as a friend. The checkmark moves once the platform has agreed.
class KNAddFriendOptionController : public OptionListController {
protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void choose(int option) override;

private:
    bool issubmit = false;
};
