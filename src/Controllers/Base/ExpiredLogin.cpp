#include "Controllers/Base/ExpiredLogin.h"

#include "Controllers/AppDelegate.h"
#include "Controllers/Base/PlatformFailure.h"
#include "Controllers/LoginController/KNLoginController.h"
#include "Ui/Alert.h"

namespace {

struct Renewal : Shared<Renewal> {
    QList<std::function<void()>> waiting;
    QPointer<Alert> alert;

    void finish(bool success)
    {
        for (const auto &renewed : std::exchange(waiting, {})) {
            if (success && renewed)
                renewed();
        }
        if (!success && (!alert || alert->isHidden()))
            showSessionExpiredAlert();
    }

    void showSessionExpiredAlert()
    {
        alert = Alert::show("非常抱歉！", platformFailureMessage("会话已过期,自动重新登录失败,请尝试退出重登录."),
                            Alert::Style::Warning, "重新登录",
                            [] { AppDelegate::sharedInstance().resetRootToStartView(); });
    }
};

} // namespace

bool checkExpiredLogin(std::function<void()> renewed)
{
    if (!KNLoginController::isTokenExpired())
        return false;
    Renewal &renewal = Renewal::sharedInstance();
    renewal.waiting << std::move(renewed);
    if (renewal.waiting.size() == 1)
        KNLoginController::reLogin([&renewal](bool success) { renewal.finish(success); });
    return true;
}
