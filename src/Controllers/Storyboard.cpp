#include "Controllers/Storyboard.h"

#include "Ui/SceneMap.h"

// Sign-in and account
#include "Controllers/Base/KNNavViewController.h"
#include "Controllers/LoginController/KNIdentitySelectController.h"
#include "Controllers/LoginController/KNLoginController.h"
#include "Controllers/MainController/KNTabBarViewController.h"

// Messages

// Contacts
#include "Controllers/ContactController/KNContactDetailController.h"
#include "Controllers/ContactController/KNContactMainController.h"
#include "Controllers/ContactController/KNFindNewFriendController.h"

// Albums

// Circle

// Apps

// Payment

void Storyboard::load()
{
    SceneMap &map = SceneMap::sharedInstance();
    using enum SceneMap::Kind;

    // Sign-in and account
    map.scene<KNLoginController, KNNavViewController>("startViewController");
    map.scene<KNTabBarViewController>("knTabBarViewController");
    map.segue<KNLoginController, KNTabBarViewController>("loginToMainNavigation", ReplaceRoot);
    map.segue<KNLoginController, KNIdentitySelectController>("toIdentifySelect");
    map.segue<KNIdentitySelectController, KNTabBarViewController>("toMainNavigation", ReplaceRoot);
    map.scene<Screen, KNNavViewController>("meTab");

    // Messages
    map.scene<Screen, KNNavViewController>("messagesTab");

    // Contacts
    map.scene<KNContactMainController, KNNavViewController>("contactsTab");
    map.segue<KNContactMainController, KNFindNewFriendController>("toKNFindNewFriendController");
    map.segue<KNContactMainController, KNContactDetailController>("toContactDetailNavigation");
    map.segue<KNFindNewFriendController, KNContactDetailController>("toContactDetailNavigation");

    // Albums

    // Circle

    // Apps
    map.scene<Screen, KNNavViewController>("appsTab");

    // Payment
}

Screen *Storyboard::instantiate(const QString &identifier)
{
    return SceneMap::sharedInstance().instantiate(identifier);
}
