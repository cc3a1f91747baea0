#include "Controllers/MainController/KNTabBarViewController.h"

#include "Controllers/AppDelegate.h"
#include "Controllers/MainController/MainStyle.h"
#include "Controllers/Storyboard.h"
#include "Platform/Log.h"
#include "Service/KNPartlyContactService.h"
#include "Service/KNReportService.h"

namespace {
const QString TAG = QStringLiteral("KNTabBarViewController");
constexpr int pollMillis = 20'000;
} // namespace

void KNTabBarViewController::viewDidLoad()
{
    AppDelegate &appDelegate = AppDelegate::sharedInstance();
    // The token outlives a logout, so holding one is not enough.
    if (!appDelegate.isLogin)
        return appDelegate.resetRootToStartView();

    const auto add = [this](const QString &scene, const QString &title, const QString &image) {
        addTab(Storyboard::instantiate(scene), {title, Image::named(image), Image::named(image + "_hover")});
    };
    add("messagesTab", "消息", "bot_xx");
    add("appsTab", "应用", "bot_yy");
    add("contactsTab", "通讯录", "bot_txl");
    add("meTab", "我", "bot_me");
    tabBar()->setTintColor(MainStyle::tabTint);

    checkPartlyFirend();
    timer.start(pollMillis, [this] { checkPartlyFirend(); });

    KNReportService::sharedInstance().uploadClientMsg([](bool success) {
        if (success)
            Log::write(TAG, "上报登录信息到平台");
    });
    appDelegate.window.setRoot(this);
}

void KNTabBarViewController::checkPartlyFirend()
{
    KNPartlyContactService::sharedInstance().getRequestCount(guarded(this, [this](bool success, qint64 count) {
        tabBar()->setBadgeValue(Contacts, success && count != 0 ? QString::number(count) : QString());
    }));
}
