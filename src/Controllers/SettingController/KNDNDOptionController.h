#pragma once

#include "Service/KNSettingService.h"
#include "Ui/FormScreen.h"

/// The do-not-disturb switch and its hours. Every change is stored at once.
class KNDNDOptionController : public FormScreen {
protected:
    void viewDidLoad() override;
    void viewWillAppear() override { showSetting(); }

private:
    using Setter = void (KNSettingService::*)(const QString &);

    void showSetting();
    void chooseTime(const QString &title, Setter store);

    KNSettingService &settingService = KNSettingService::sharedInstance();
    Switch *switchbutton = nullptr;
    TableCell *startcell = nullptr;
    TableCell *endcell = nullptr;
    /// Where the wheels were left; they open there for either row.
    QTime timechoice{0, 0};
};
