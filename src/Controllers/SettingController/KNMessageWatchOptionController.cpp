/*
 * Offers two message filters as exclusive rows, whose index, 0 or 1, is the very value that is
 * stored and read back to place the checkmark.
 */
#include "Controllers/SettingController/KNMessageWatchOptionController.h"

#include "Service/KNSettingService.h"

void KNMessageWatchOptionController::viewDidLoad()
{
    setTitle("消息查看设置");
    addOptions("平台消息的显示范围", {"查看全部", "只看通知"});
}

void KNMessageWatchOptionController::viewWillAppear()
{
    showByType(KNSettingService::sharedInstance().getMessageWatchOption().value_or(KNSetting()).messageWatchOption);
}

void KNMessageWatchOptionController::choose(int option)
{
    KNSettingService::sharedInstance().setMessageWatchOption(option);
    showByType(option);
}
