#pragma once

#include "Ui/FormScreen.h"

/// The account's hub: the option screens, automatic login, change of identity and logout.
class KNSettingController : public FormScreen {
protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void checkCanSelect();
    void changeIdentity();
    void logout();

    Switch *autoLoginSwitch = nullptr;
    TableCell *changeidentity = nullptr;
};
