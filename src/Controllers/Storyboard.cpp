#include "Controllers/Storyboard.h"

#include "Ui/SceneMap.h"

// Sign-in and account
#include "Controllers/Base/KNNavViewController.h"
#include "Controllers/LoginController/KNIdentitySelectController.h"
#include "Controllers/LoginController/KNLoginController.h"
#include "Controllers/MainController/KNTabBarViewController.h"

// Messages

// Contacts

// Albums
#include "Controllers/AlbumController/KNAlbumThemeEditorController.h"
#include "Controllers/AlbumController/KNAlbumUploadController.h"
#include "Controllers/AlbumController/Picker/KNAssetGroupListViewController.h"
#include "Controllers/AlbumController/Picker/KNAssetListViewController.h"
#include "Controllers/AlbumController/Picker/KNAssetOriginalListViewController.h"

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
    map.scene<Screen, KNNavViewController>("contactsTab");

    // Albums
    map.segue<KNAlbumUploadController, KNAlbumThemeEditorController>("toKNAlbumThemeEditorController");
    map.segue<KNAlbumUploadController, KNAssetGroupListViewController, KNAssetNavigationViewController>("toAssetPicker",
                                                                                                        Modal);
    map.segue<KNAssetGroupListViewController, KNAssetListViewController>("showAssetListVC");
    map.segue<KNAssetListViewController, KNAssetOriginalListViewController>("showAssetOriginalListVC");

    // Circle

    // Apps
    map.scene<Screen, KNNavViewController>("appsTab");

    // Payment
}

Screen *Storyboard::instantiate(const QString &identifier)
{
    return SceneMap::sharedInstance().instantiate(identifier);
}
