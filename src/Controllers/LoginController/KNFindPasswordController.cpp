#include "Controllers/LoginController/KNFindPasswordController.h"

#include "Controllers/LoginController/KNModiPasswordController.h"
#include "Service/KNPasswordService.h"
#include "Ui/Alert.h"

void KNFindPasswordController::viewDidLoad()
{
    setTitle("找回密码");
    addCloseButton();
    addSection("请先验证您的身份");
    trueNametextField = addFieldRow("真实姓名", "在学校登记的姓名");
    userNameTextField = addFieldRow("账号", "登录用的账号");
    addSubmitButton("验证", userNameTextField, [this] { verify(); });
}

void KNFindPasswordController::verify()
{
    const QString trueName = trueNametextField->text(), userName = userNameTextField->text();
    if (beginSubmitting({{trueName.isEmpty() || userName.isEmpty(), "请输入真实姓名和账号!"}}))
        KNPasswordService::getUserID(
            trueName, userName, guarded(this, std::bind_front(&KNFindPasswordController::getUserIDCallBack, this)));
}

void KNFindPasswordController::getUserIDCallBack(bool success, const QString &userID)
{
    submitButton->setBusy(false);
    if (!success) {
        Alert::show("非常抱歉！", "您输入的真实姓名和账号匹配失败,请确认您输入的信息正确!");
        return;
    }
    Alert::show("信息验证通过，请重置密码!");
    performSegue("toKNModiPasswordController",
                 [&](const Segue &segue) { segue.destinationAs<KNModiPasswordController>()->userID = userID; });
}
