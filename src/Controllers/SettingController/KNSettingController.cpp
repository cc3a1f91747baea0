/*
 * Lists the links to the option screens, with automatic login, change of identity and logout below
 * them. The login choice lives in Defaults as a negative flag, so the switch shows and stores its
 * inverse: on is stored as false.
 */
#include "Controllers/SettingController/KNSettingController.h"

#include "Controllers/AppDelegate.h"
#include "Controllers/LoginController/KNIdentitySelectController.h"
#include "Platform/Defaults.h"

void KNSettingController::viewDidLoad()
{
    setTitle("设置");
    const auto addLink = [this](const QString &title, const QString &segue) {
        addRow(title, [this, segue] { performSegue(segue); });
    };
    addLink("免打扰", "toDNDOption");
    addLink("加好友设置", "toAddFriendOption");
    addLink("消息查看设置", "toMessageWatchOption");
    addLink("修改密码", "toChangePassword");
    addLink("群消息设置", "toGroupMessageOption");
    changeidentity = addRow("切换身份", [this] { changeIdentity(); });
    // Stays hidden until the callback in checkCanSelect reports true; without a stored user name
    // or token it is never asked for.
    setRowHidden(changeidentity, true);

    addSection();
    autoLoginSwitch = addSwitchRow("自动登录", [](bool on) { Defaults::setFlag(UD_NOT_AUTO_LOGIN, !on); });
    addRow(new TableCell(TableCell::Style::Default, "退出登录"), Theme::rowHeight, [this] { logout(); })
        ->textLabel()
        ->setColor(Theme::red);
    checkCanSelect();
}

void KNSettingController::viewWillAppear()
{
    // The first visit turns automatic login off.
    const bool notAutoLogin = Defaults::flag(UD_NOT_AUTO_LOGIN).value_or(true);
    // Writing the value back makes the default explicit, so a later reader of the flag finds the
    // same answer as the switch shows.
    Defaults::setFlag(UD_NOT_AUTO_LOGIN, notAutoLogin);
    autoLoginSwitch->setOn(!notAutoLogin);
}

void KNSettingController::checkCanSelect()
{
    const auto userName = Defaults::text(UD_USER_NAME), token = Defaults::text(UD_ACCESS_TOKEN);
    if (!userName || !token)
        return;
    KNIdentitySelectController::getShortIdentityList(
        *userName, *token, guarded(this, [this](bool more, const auto &) { setRowHidden(changeidentity, !more); }));
}

void KNSettingController::changeIdentity()
{
    // The chat is disconnected and the stored identity removed before the selection screen opens,
    // so neither outlasts the old choice.
    AppDelegate::sharedInstance().disconnectChat();
    Defaults::remove(UD_IDENTITY_ID);
    performSegue("toIdentifySelect", [](const Segue &segue) {
        segue.destinationAs<KNIdentitySelectController>()->inParam_isChangingIdentity = true;
    });
}

void KNSettingController::logout()
{
    // Set before the root changes, so that the flag is already in place when the start view is
    // built.
    Defaults::setFlag(UD_NOT_AUTO_LOGIN, true);
    AppDelegate::sharedInstance().resetRootToStartView();
}
