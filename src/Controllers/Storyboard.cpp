/*
 * Registers in the shared SceneMap the screens that can be opened by identifier and the named
 * transitions between screens. load fills the map and instantiate answers from it, so load has to
 * run first. A screen calls performSegue with a name, and the entry for that source and name
 * decides which destination opens. The source can then hand data to the destination, as
 * KNProfileController does in prepareForSegue. The names are plain strings that the compiler does
 * not check, so renaming one means changing its callers as well.
 */
#include "Controllers/Storyboard.h"

#include "Ui/SceneMap.h"

// Sign-in and account
#include "Controllers/Base/KNNavViewController.h"
#include "Controllers/LoginController/KNAccountActiveController.h"
#include "Controllers/LoginController/KNFindPasswordController.h"
#include "Controllers/LoginController/KNIdentitySelectController.h"
#include "Controllers/LoginController/KNLoginController.h"
#include "Controllers/LoginController/KNModiPasswordController.h"
#include "Controllers/LoginController/KNResetPwdNavigationController.h"
#include "Controllers/MainController/KNTabBarViewController.h"
#include "Controllers/SettingController/KNAddFriendOptionController.h"
#include "Controllers/SettingController/KNChangePasswordOptionController.h"
#include "Controllers/SettingController/KNDNDOptionController.h"
#include "Controllers/SettingController/KNMessageWatchOptionController.h"
#include "Controllers/SettingController/KNProfileController.h"
#include "Controllers/SettingController/KNProfileDetailController.h"
#include "Controllers/SettingController/KNSettingController.h"

// Messages
#include "Controllers/MessageController/KNMessageMainController.h"
#include "Controllers/MessageController/KNMutiChatController.h"
#include "Controllers/MessageController/KNMutiChatGroupOptionController.h"
#include "Controllers/MessageController/KNMutiChatListController.h"

// Contacts
#include "Controllers/ContactController/KNContactDetailController.h"
#include "Controllers/ContactController/KNContactMainController.h"
#include "Controllers/ContactController/KNFindNewFriendController.h"
#include "Controllers/ContactController/KNPersonSelectController.h"

// Albums
#include "Controllers/AlbumController/KNAlbumThemeEditorController.h"
#include "Controllers/AlbumController/KNAlbumUploadController.h"
#include "Controllers/AlbumController/Picker/KNAssetGroupListViewController.h"
#include "Controllers/AlbumController/Picker/KNAssetListViewController.h"
#include "Controllers/AlbumController/Picker/KNAssetOriginalListViewController.h"

// Circle
#include "Controllers/CircleController/KNSSQMainController.h"
#include "Controllers/CircleController/KNSSQMessageController.h"
#include "Controllers/CircleController/KNSSQPeoPleController.h"
#include "Controllers/CircleController/KNSSQPicWatchController.h"
#include "Controllers/CircleController/KNSSQVideoWatchController.h"
#include "Controllers/CircleController/KNSSQWebController.h"
#include "Controllers/CircleController/KnSSQSendMessageController.h"

// Apps
#include "Controllers/AppController/KNAppCustomController.h"
#include "Controllers/AppController/KNAppInfoController.h"
#include "Controllers/AppController/KNAppViewController.h"
#include "Controllers/AppController/KNPlayerController.h"
#include "Controllers/AppController/KNUpRightMenuController.h"

// Payment
#include "Controllers/PayController/AlipayViewController.h"
#include "Controllers/PayController/KNPayCashierController.h"
#include "Controllers/PayController/KNPayNavigationController.h"
#include "Controllers/PayController/KNResetPwdVerifyController.h"
#include "Controllers/PayController/WalletController.h"

void Storyboard::load()
{
    // A scene ties an identifier to a screen type; a segue ties a source type and a name to a
    // destination type. The optional last type is the navigation controller that goes with the
    // screen, and the optional last argument is the kind of transition.
    SceneMap &map = SceneMap::sharedInstance();
    using enum SceneMap::Kind;

    // Sign-in and account
    map.scene<KNLoginController, KNNavViewController>("startViewController");
    // Registered without a navigation controller, whereas meTab, messagesTab, contactsTab and
    // appsTab each come with a KNNavViewController.
    map.scene<KNTabBarViewController>("knTabBarViewController");
    map.segue<KNLoginController, KNTabBarViewController>("loginToMainNavigation", ReplaceRoot);
    // KNSettingController registers the same name further down. The source type keeps the two
    // entries apart, so a name need only be unique within its source.
    map.segue<KNLoginController, KNIdentitySelectController>("toIdentifySelect");
    map.segue<KNIdentitySelectController, KNTabBarViewController>("toMainNavigation", ReplaceRoot);
    map.segue<KNLoginController, KNAccountActiveController>("toAccountActivation");
    // Password recovery is a chain of three entries: this modal one, then
    // toKNModiPasswordController, then toKNLoginController, which replaces the root with a login
    // screen.
    map.segue<KNLoginController, KNFindPasswordController, KNResetPwdNavigationController>("toFindPassword", Modal);
    map.segue<KNFindPasswordController, KNModiPasswordController>("toKNModiPasswordController");
    map.segue<KNModiPasswordController, KNLoginController, KNNavViewController>("toKNLoginController", ReplaceRoot);
    map.scene<KNProfileController, KNNavViewController>("meTab");
    map.segue<KNProfileController, KNProfileDetailController>("toProfileDetail");
    map.segue<KNProfileController, KNSettingController>("toSetting");
    map.segue<KNSettingController, KNDNDOptionController>("toDNDOption");
    map.segue<KNSettingController, KNAddFriendOptionController>("toAddFriendOption");
    map.segue<KNSettingController, KNMessageWatchOptionController>("toMessageWatchOption");
    map.segue<KNSettingController, KNChangePasswordOptionController, KNNavViewController>("toChangePassword", Modal);
    // changeIdentity passes a function that casts the destination to KNIdentitySelectController
    // and uses the result without a null check, so this entry must keep that destination type.
    map.segue<KNSettingController, KNIdentitySelectController>("toIdentifySelect");

    // Messages
    map.scene<KNMessageMainController, KNNavViewController>("messagesTab");
    // KNBaseMessageController and KNChatController have no include line of their own here; their
    // definitions arrive through the headers above.
    map.segue<KNMessageMainController, KNBaseMessageController>("toAppMessageDetailNavigation");
    map.segue<KNMessageMainController, KNChatController>("toChatFromMessageMainNavigation");
    map.segue<KNMessageMainController, KNMutiChatController>("toMutiChatFromMessageMainNavigation");
    map.segue<KNBaseMessageController, KNAppViewController>("toAppView");
    map.segue<KNBaseMessageController, KNContactDetailController>("toContactDetailFromAppMessageNavigation");
    // Chat and contact detail can open each other, here and through toChatFromContactNavigation
    // below.
    map.segue<KNChatController, KNContactDetailController>("toContactDetailFromChatNavigation");
    map.segue<KNMutiChatController, KNContactDetailController>("toContactDetailFromMutiChatNavigation");
    map.segue<KNContactDetailController, KNChatController>("toChatFromContactNavigation");
    map.segue<KNContactMainController, KNMutiChatListController>("toGroupChatList");
    // The second way into a group chat; the first leads straight from the message list.
    map.segue<KNMutiChatListController, KNMutiChatController>("toGroupChatFromGroupChatListNavigation");
    // Stands among the message screens, but its source is KNSettingController, whose row 群消息设置
    // performs it.
    map.segue<KNSettingController, KNMutiChatGroupOptionController>("toGroupMessageOption");

    // Contacts
    map.scene<KNContactMainController, KNNavViewController>("contactsTab");
    map.segue<KNContactMainController, KNFindNewFriendController>("toKNFindNewFriendController");
    map.segue<KNContactMainController, KNContactDetailController>("toContactDetailNavigation");
    map.segue<KNFindNewFriendController, KNContactDetailController>("toContactDetailNavigation");

    // Albums
    map.segue<KNAlbumUploadController, KNAlbumThemeEditorController>("toKNAlbumThemeEditorController");
    // The picker opens modally with its own navigation controller; the two show segues below carry
    // on from group to list to original.
    map.segue<KNAlbumUploadController, KNAssetGroupListViewController, KNAssetNavigationViewController>("toAssetPicker",
                                                                                                        Modal);
    // This screen is registered twice: as a scene it can be created by identifier, and as the
    // destination of showAssetListVC it is reached from the group list.
    map.scene<KNAssetListViewController>("AssetListViewController");
    map.segue<KNAssetGroupListViewController, KNAssetListViewController>("showAssetListVC");
    map.segue<KNAssetListViewController, KNAssetOriginalListViewController>("showAssetOriginalListVC");

    // Circle
    map.scene<KNSSQWebController>("ssqWeb");
    map.segue<KNContactMainController, KNSSQMainController>("toSSQMain");
    map.segue<KNSSQMainController, KNSSQPeoPleController>("toPeoPleMain");
    map.segue<KNSSQMainController, KNSSQPicWatchController>("toShowPic");
    map.segue<KNSSQMainController, KNSSQVideoWatchController>("toShowVideo");
    map.segue<KNSSQMainController, KnSSQSendMessageController>("toSendMessage");
    map.segue<KNSSQPeoPleController, KNSSQMessageController>("toMsgDetail");
    // The picture viewer is shared by the main circle screen and the message detail, each through
    // its own entry.
    map.segue<KNSSQMessageController, KNSSQPicWatchController>("toShowPic");

    // Apps
    map.scene<KNAppInfoController, KNNavViewController>("appsTab");
    map.segue<KNAppInfoController, KNAppCustomController>("toKNAppCustomController");
    map.segue<KNAppInfoController, KNUpRightMenuController>("toMenuViewController");
    map.segue<KNAppInfoController, KNAppViewController>("toAppView");
    // Performed by the row 我的订单. prepareForSegue recognises the destination by its type, so
    // another type here would receive no order address.
    map.segue<KNProfileController, KNAppViewController>("toAppView");
    map.segue<KNAppViewController, KNPersonSelectController>("toKNPersonSelectController");
    map.segue<KNAppViewController, KNAlbumUploadController>("toKNAlbumUploadController");
    map.segue<KNAppViewController, KNPlayerController>("toKNPlayerController");

    // Payment
    map.scene<KNPayCashierController, KNPayNavigationController>("knPayNavigationController");
    // The payment screens are registered as scenes, since no segue above leads to them; callers
    // ask for them by identifier.
    map.scene<WalletController, KNNavViewController>("wallet");
    map.scene<KNResetPwdVerifyController>("knResetPwdVerifyController");
    map.scene<AlipayViewController>("alipayViewController");
    // The source is PayForm itself, not one of the payment scenes registered above.
    map.segue<PayForm, KNPayNoticeResultController>("toKNPayNoticeResultController");
}

Screen *Storyboard::instantiate(const QString &identifier)
{
    // Identifiers are looked up among the scenes registered by load, not among the segue names.
    return SceneMap::sharedInstance().instantiate(identifier);
}
