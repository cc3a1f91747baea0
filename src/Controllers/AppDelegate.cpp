#include "Controllers/AppDelegate.h"

#include "Common/Codes.h"
#include "Common/Deployment.h"
#include "Controllers/Storyboard.h"
#include "Platform/Defaults.h"
#include "Platform/Log.h"
#include "Platform/MainQueue.h"
#include "Service/KNXMPPStreamDelegate.h"
#include "Service/LocalStore.h"
#include "Ui/Alert.h"
#include "Ui/ClipSource.h"

#include <QFileInfo>

namespace {
const QString TAG = QStringLiteral("AppDelegate");
constexpr int doNotDisturbMillis = 60'000;
AppDelegate *instance = nullptr;
} // namespace

AppDelegate::AppDelegate()
{
    instance = this;
    Storyboard::load();
    window.onActivated = [this] { applicationDidBecomeActive(); };
}

AppDelegate::~AppDelegate()
{
    window.closeAllScreens();
    instance = nullptr;
}

AppDelegate &AppDelegate::sharedInstance()
{
    return *instance;
}

void AppDelegate::didFinishLaunching()
{
    const LocalStoreState store = openLocalStore();
    applicationIconBadgeNumber = 0;
    storeDeviceToken(Deployment::sharedInstance().deviceToken);
    doNotDisturbTimer_.start(doNotDisturbMillis, [this] {
        if (streamDelegate)
            doNotDisturb_.check(*streamDelegate);
    });
    resetRootToStartView();
    window.show();
    if (store.keptFile)
        Alert::show("本地数据已损坏",
                    "原文件已另存为\n" + QFileInfo(*store.keptFile).fileName() + "\n数据将重新从服务器获取.");
    else if (store.unusable)
        Alert::show("非常抱歉！", "本地数据暂时无法读写，请检查存储空间和权限后重新打开.");
    checkLocalStore(
        [] { Alert::show("本地数据已损坏", "本地数据已损坏,请重新启动,原文件将另存,数据将重新从服务器获取."); });
    // What a clip that was playing when the program was killed left behind.
    MainQueue::runInBackground(
        [] {
            ClipSource::removeLeftovers();
            return true;
        },
        [](bool) {});
}

void AppDelegate::replaceStreamDelegate()
{
    streamDelegate = std::make_unique<KNXMPPStreamDelegate>();
    streamDelegate->onAuthenticated = [this] { doNotDisturb_.forgetLastCheck(); };
    streamDelegate->onSendFailed = [] { Alert::show("发送失败！", "您的网络不给力哦，请尝试重新发送."); };
}

void AppDelegate::disconnectChat()
{
    if (streamDelegate)
        streamDelegate->disconnect();
}

void AppDelegate::resetRootToStartView()
{
    isLogin = false;
    disconnectChat();
    window.setRoot(Storyboard::instantiate("startViewController"));
}

void AppDelegate::resetRootToMain()
{
    if (isLogin)
        window.setRoot(Storyboard::instantiate("knTabBarViewController"));
    else
        resetRootToStartView();
}

bool AppDelegate::signedIn()
{
    isLogin = true;
    if (!urlEntry.inParam_KNDirectPayResult)
        return true;
    urlEntry.afterPayment([this, signedInUnder = QPointer(window.root())] {
        // Unless leaving the payment has replaced the root already, or signing out has.
        if (window.root() != signedInUnder)
            return;
        isLogin = true;
        resetRootToMain();
    });
    return false;
}

void AppDelegate::storeDeviceToken(QString token)
{
    token.remove(' ').remove('<').remove('>');
    if (token.isEmpty())
        return Log::write(TAG, "no device token is set, so there is nothing to register for push");
    Log::addSecret(token);
    Defaults::setText(UD_DEVICE_TOKEN, token);
    Log::write(TAG, "deviceToken=" + token);
}

void AppDelegate::applicationDidBecomeActive()
{
    if (!streamDelegate || !streamDelegate->isAuthenticated() || applicationIconBadgeNumber < 1)
        return;
    applicationIconBadgeNumber = 0;
    streamDelegate->cleanBadge();
}
