/*
 * Saves the chosen friend option through the setting service and moves the checkmark only after a
 * successful answer. issubmit admits one save at a time.
 */
#include "Controllers/SettingController/KNAddFriendOptionController.h"

#include "Service/KNSettingService.h"
#include "Ui/Alert.h"

void KNAddFriendOptionController::viewDidLoad()
{
    setTitle("加好友设置");
    addOptions("别人加我为好友时", {"允许任何人", "需要验证", "拒绝任何人"});
}

void KNAddFriendOptionController::viewWillAppear()
{
    showByType(KNSettingService::sharedInstance().getAddFriendOption().value_or(KNSetting()).addFriendOption);
}

void KNAddFriendOptionController::choose(int option)
{
    // The exchange sets the flag and returns its old value: the first choice gets false and goes
    // on, and another one before the answer gets true and is dropped.
    if (std::exchange(issubmit, true))
        return;
    KNSettingService::sharedInstance().saveAddFriendOperation(option,
                                                              [option, screen = QPointer(this)](const QString &code) {
                                                                  // A failure is told even when the screen has gone;
                                                                  // only the checkmark and the flag need it.
                                                                  if (!KNSettingService::isSaved(code))
                                                                      Alert::show("非常抱歉！", "修改失败，请稍后重试");
                                                                  else if (screen)
                                                                      screen->showByType(option);
                                                                  if (screen)
                                                                      screen->issubmit = false;
                                                              });
}
