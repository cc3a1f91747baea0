#include "Controllers/LoginController/KNModiPasswordController.h"

#include "Service/KNPasswordService.h"
#include "Ui/Alert.h"

void KNModiPasswordController::viewDidLoad()
{
    setTitle("重置密码");
    newPasswordtextField = addPasswordRow("新密码", "6-20位字符");
    confirmPasswordTextField = addPasswordRow("确认密码", "再输入一次");
    addSubmitButton("保存", confirmPasswordTextField, [this] { save(); });
}

void KNModiPasswordController::save()
{
    const QString password = newPasswordtextField->text(), confirmation = confirmPasswordTextField->text();
    if (!userID || !beginSubmitting({{password.isEmpty(), "请输入您的新的密码!"},
                                     {hasBadLength(password), "密码请输入6-20位字符!"},
                                     {confirmation.isEmpty(), "请再次输入新密码!"},
                                     {differ(password, confirmation), "输入的密码不一致，请重新输入!"}}))
        return;
    // The outcome is told even to a user who has left the screen.
    KNPasswordService::saveNewPassword(*userID, password, [screen = QPointer(this)](const QString &code) {
        const bool reset = KNPasswordService::isReset(code);
        if (reset)
            Alert::show("恭喜", "密码重置成功，您可以使用新密码登录了!", Alert::Style::Success);
        else
            Alert::show("非常抱歉！", KNPasswordService::isTheOldPassword(code) ? "密码与原密码一致，请重新设置!"
                                                                                : "设置密码失败，请稍后重试!");
        if (!screen)
            return;
        screen->submitButton->setBusy(false);
        if (reset)
            screen->performSegue("toKNLoginController");
    });
}
