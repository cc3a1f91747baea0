#include "Controllers/LoginController/KNLoginController.h"

#include "Common/Text.h"
#include "Controllers/AppDelegate.h"
#include "Controllers/Base/PlatformFailure.h"
#include "Controllers/LoginController/KNIdentitySelectController.h"
#include "Controllers/LoginController/WalkthroughController.h"
#include "Platform/AppName.h"
#include "Platform/Defaults.h"
#include "Platform/Log.h"
#include "Ui/Alert.h"
#include "Ui/NavigationController.h"
#include "Ui/Panel.h"
#include "Ui/TextField.h"
#include "View/SubmitButton.h"

namespace {
const QString walkthroughPresented = QStringLiteral("walkthroughPresented");
}

void KNLoginController::viewDidLoad()
{
    constexpr int margin = 32, fieldHeight = 48, inner = Theme::windowWidth - 2 * margin;
    setNavigationBarHidden(true);
    setBackground(Theme::row);

    auto *logo = new ImageView(this, Image::named("app_icon"));
    logo->setGeometry(QRect(QPoint((width() - logo->sizeHint().width()) / 2, 96), logo->sizeHint()));
    auto *name = new Label(this, AppName::display, 20);
    name->setAlignment(Qt::AlignCenter);
    name->setGeometry(margin, 186, inner, 30);

    const auto addField = [this](const QString &placeholder, int y) {
        auto *plate = new Panel(this, Theme::page, Theme::headRadius);
        plate->setGeometry(margin, y, inner, fieldHeight);
        auto *field = new TextField(plate, placeholder);
        field->setGeometry(plate->rect().adjusted(12, 0, -12, 0));
        return field;
    };
    userNameTextField = addField("用户名", 256);
    passWordTextField = addField("密码", 316);
    passWordTextField->setEchoMode(QLineEdit::Password);
    connect(userNameTextField, &QLineEdit::returnPressed, passWordTextField, qOverload<>(&QWidget::setFocus));
    // Ending the edit starts no sign-in; the focus moves to the button, which the next Return or Space presses.
    connect(
        passWordTextField, &QLineEdit::returnPressed, this, [this] { loginButton->setFocus(); }, Qt::QueuedConnection);

    loginButton = new SubmitButton(this, "登录", [this] { doLogin(); });
    loginButton->setGeometry(margin, 392, inner, 46);

    const auto addLink = [this](const QString &title, const QString &segue, int y) {
        auto *link = new Button(this, title, [this, segue] { performSegue(segue); });
        link->setFont(Theme::font(14));
        link->setGeometry((width() - 100) / 2, y, 100, 36);
        return link;
    };
    forgetPasswordButton = addLink("忘记密码", "toFindPassword", 452);
    accountActiveButton = addLink("帐号激活", "toAccountActivation", 492);
    accountActiveButton->hide();
}

void KNLoginController::viewDidAppear()
{
    if (!Defaults::flag(walkthroughPresented).value_or(false)) {
        showWalkthrough();
        Defaults::setFlag(walkthroughPresented, true);
    }
    AppDelegate::sharedInstance().isLogin = false;
    if (Defaults::flag(UD_NOT_AUTO_LOGIN).value_or(false) || !KNLoginService::hasStoredCredentials() ||
        loginButton->isBusy())
        return;
    loginButton->setBusy(true);
    autoLogin(guarded(this, [this](bool success) { loginCallBack(success); }));
}

void KNLoginController::showWalkthrough()
{
    auto *walkthrough = new WalkthroughController;
    walkthrough->onPageChanged = [](int page) { Log::write("Current Page " + QString::number(page)); };
    present(walkthrough);
}

void KNLoginController::doLogin()
{
    const QString userName = userNameTextField->text(), password = passWordTextField->text();
    if (userName.isEmpty() || password.isEmpty()) {
        Alert::show("请输入用户名和密码!");
        return;
    }
    endEditing();
    loginButton->setBusy(true);
    Defaults::remove(UD_IDENTITY_ID);
    Defaults::remove(UD_IDENTITY_TYPE);
    auto callBack = guarded(this, [this](bool success) { loginCallBack(success); });
    login(userName, md5Base64(password), [password, callBack](bool success) mutable {
        // Only now, so that a typo does not cost chat its password.
        if (success)
            Defaults::setText(UD_ORIGIN_PASSWORD, password);
        callBack(success);
    });
}

void KNLoginController::loginCallBack(bool success)
{
    loginButton->setBusy(false);
    if (!success) {
        Alert::show("非常抱歉！", platformFailureMessage("登录失败,请重新登录."));
        return;
    }
    if (const auto stored = Defaults::text(UD_IDENTITY_ID))
        return selectIdentity(*stored);
    const auto listed = [this](bool more, const QList<KNIdentityInfo> &identities) {
        if (!more && !identities.isEmpty())
            selectIdentity(identities.first().identityId);
        else if (more && navigationController()->visibleChild() == this)
            performSegue("toIdentifySelect");
    };
    KNIdentitySelectController::getShortIdentityList(Defaults::textOrEmpty(UD_USER_NAME), KNBaseService::accessToken(),
                                                     guarded(this, listed));
}

void KNLoginController::selectIdentity(const QString &identityId)
{
    KNIdentitySelectController::recordDefaultIdentityInfo(identityId, guarded(this, [this](bool ok) {
                                                              if (!ok) {
                                                                  Alert::show("非常抱歉！",
                                                                              "身份信息查询失败，请重新登录");
                                                                  return;
                                                              }
                                                              if (AppDelegate::sharedInstance().signedIn())
                                                                  performSegue("loginToMainNavigation");
                                                          }));
}
