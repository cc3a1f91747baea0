#include "Controllers/AppDelegate.h"

#include "Common/Codes.h"
#include "Common/Deployment.h"
#include "Controllers/Storyboard.h"
#include "Platform/Defaults.h"
#include "Platform/Log.h"

namespace {
const QString TAG = QStringLiteral("AppDelegate");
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
    applicationIconBadgeNumber = 0;
    storeDeviceToken(Deployment::sharedInstance().deviceToken);
    resetRootToStartView();
    window.show();
}

void AppDelegate::disconnectChat() {}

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

void AppDelegate::storeDeviceToken(QString token)
{
    token.remove(' ').remove('<').remove('>');
    if (token.isEmpty())
        return Log::write(TAG, "no device token is set, so there is nothing to register for push");
    Log::addSecret(token);
    Defaults::setText(UD_DEVICE_TOKEN, token);
    Log::write(TAG, "deviceToken=" + token);
}

void AppDelegate::applicationDidBecomeActive() {}
