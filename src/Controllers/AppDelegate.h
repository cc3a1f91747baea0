#pragma once

#include "Ui/Window.h"

/// Lives as long as the app does: it owns the window and what the features share. Make it after the root.
class AppDelegate : public QObject {
public:
    AppDelegate();
    ~AppDelegate() override;

    static AppDelegate &sharedInstance();

    /// Shows the start view. Does no database, network or chat work.
    void didFinishLaunching();

    /// Ends the chat connection, so that nothing more is filed under the identity that is being left.
    void disconnectChat();
    /// Leaves the signed-in app for the login screen.
    void resetRootToStartView();
    /// Shows a fresh tab bar while `isLogin` holds, and otherwise the start view.
    void resetRootToMain();

    Window window;
    bool isLogin = false;
    /// The count on the application's icon.
    int applicationIconBadgeNumber = 0;

private:
    void storeDeviceToken(QString token);
    void applicationDidBecomeActive();
};
