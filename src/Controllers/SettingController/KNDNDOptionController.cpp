/*
 * Builds the do-not-disturb form and keeps it in step with the stored setting. The switch and the
 * time pickers write to the settings service first and then call showSetting, which reads
 * everything back.
 */
#include "Controllers/SettingController/KNDNDOptionController.h"

#include "Ui/Alert.h"
#include "Ui/TimePicker.h"

void KNDNDOptionController::viewDidLoad()
{
    setTitle("免打扰");
    switchbutton = addSwitchRow("开启免打扰", [this](bool on) {
        settingService.setDndSwitch(on);
        showSetting();
    });
    addNote("开启后，在设定的时段内不会收到新消息的推送。");
    addSection();
    startcell = addRow("开始时间", [this] { chooseTime("选择开始时间", &KNSettingService::setStartTime); });
    endcell = addRow("结束时间", [this] { chooseTime("选择结束时间", &KNSettingService::setEndTime); });
}

void KNDNDOptionController::showSetting()
{
    const KNSetting setting = settingService.getDndSetting().value_or(KNSetting());
    switchbutton->setOn(setting.dndSwitch != 0);
    // With dndSwitch at 0 both time rows are hidden; a time that was never stored shows as empty
    // text.
    for (const auto &[cell, time] : {std::pair(startcell, setting.startTime), std::pair(endcell, setting.endTime)}) {
        cell->detailTextLabel()->setText(time.value_or(QString()));
        setRowHidden(cell, setting.dndSwitch == 0);
    }
}

void KNDNDOptionController::chooseTime(const QString &title, Setter store)
{
    auto *picker = new TimePicker;
    picker->setTime(timechoice);
    picker->onChanged = guarded(this, [this](QTime time) { timechoice = time; });
    const auto choiceok = [this, store] {
        // Written with ".*", GCC 12's type check under UBSan reads a stale register for `this`.
        std::invoke(store, settingService, timechoice.toString("HH:mm"));
        showSetting();
    };
    // Nothing is stored until 好的 is chosen. After 取消 the wheels' last position still stays in
    // timechoice.
    Alert::askWith(title, picker, {"取消"}, {"好的", guarded(this, choiceok)});
}
