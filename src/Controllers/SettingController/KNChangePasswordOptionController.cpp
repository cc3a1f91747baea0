/*
 * Collects the old password and the new one twice, checks them here and only then calls the
 * password service. The answer comes back asynchronously, reports the outcome and, if the screen
 * still exists, frees its button or closes it.
 */
#include "Controllers/SettingController/KNChangePasswordOptionController.h"

#include "Service/KNPasswordService.h"
#include "Ui/Alert.h"

void KNChangePasswordOptionController::viewDidLoad()
{
    setTitle("修改密码");
    addCloseButton();
    oldPassWord = addPasswordRow("原密码", "现在使用的密码");
    newPassWord = addPasswordRow("新密码", "6-20位字符");
    rePassWord = addPasswordRow("确认密码", "再输入一次");
    addSubmitButton("提交", rePassWord, [this] { submitChangePassword(); });
}

void KNChangePasswordOptionController::submitChangePassword()
{
    const QString old = oldPassWord->text(), wanted = newPassWord->text(), repeated = rePassWord->text();
    // Each pair joins a failing condition with its message. They run from empty fields through
    // lengths to the mismatch, so the most basic mistake is listed first.
    if (!beginSubmitting({{old.isEmpty(), "请输入原密码!"},
                          {wanted.isEmpty(), "请输入新密码!"},
                          {repeated.isEmpty(), "请输入确认密码!"},
                          {hasBadLength(old), "原密码请输入6-20位字符!"},
                          {hasBadLength(wanted), "新密码请输入6-20位字符!"},
                          {hasBadLength(repeated), "确认密码请输入6-20位字符!"},
                          {differ(wanted, repeated), "输入的密码不一致，请重新输入!"}}))
        return;
    // The outcome is told even to a user who has left the screen.
    KNPasswordService::saveChangePassword(old, wanted, [screen = QPointer(this)](const QString &code) {
        const bool changed = KNPasswordService::isChanged(code);
        if (changed)
            Alert::show("恭喜", "密码修改成功，您可以使用新密码登录了!", Alert::Style::Success);
        else
            Alert::show("非常抱歉！", "设置密码失败，请确认您的原密码，新密码不能与原密码一致!");
        if (!screen)
            return;
        // A failure leaves the screen open with the button ready for another try.
        screen->submitButton->setBusy(false);
        if (changed)
            screen->dismiss();
    });
}
