#pragma once

#include "Controllers/PayController/UrlEntry.h"
#include "Platform/Timer.h"
#include "Service/DoNotDisturbCheck.h"
#include "Ui/Window.h"

/// Lives as long as the app does: it owns the window and what the features share. Make it after the root.
class AppDelegate : public QObject {
public:
    AppDelegate();
    ~AppDelegate() override;

    static AppDelegate &sharedInstance();

    /// Opens the database, tells of a damaged or unusable one once the window is up, and shows the start view. The
    /// check of the whole database runs beside, and damage that it or a later statement finds is told of once. Does no
    /// network or chat work.
    void didFinishLaunching();

    /// Makes a new chat client, and disconnects the one before.
    void replaceStreamDelegate();
    /// Ends the chat connection, so that nothing more is filed under the identity that is being left.
    void disconnectChat();
    /// Leaves the signed-in app for the login screen.
    void resetRootToStartView();
    /// Shows a fresh tab bar while `isLogin` holds, and otherwise the start view.
    void resetRootToMain();
    /// Ends a sign-in. True when the screen that signed in goes on to the tab bar now; false while a payment is under
    /// way, which keeps its screens: the tab bar takes the place of the screen that signed in once they have gone.
    bool signedIn();

    Window window;
    UrlEntry urlEntry;
    /// Null until the messages tab has loaded.
    std::unique_ptr<KNXMPPStreamDelegate> streamDelegate;
    bool isLogin = false;
    /// The count on the application's icon.
    int applicationIconBadgeNumber = 0;

private:
    void storeDeviceToken(QString token);
    void applicationDidBecomeActive();

    DoNotDisturbCheck doNotDisturb_;
    Timer doNotDisturbTimer_;
};
