/*
 * Shows the user's photo, name and introduction above links to the orders and the settings.
 * loadPersonalInfo returns a profile at once for the first drawing and passes the later answer to
 * showPersonalInfo, which updates the labels and, if needed, fetches the photo.
 */
#include "Controllers/SettingController/KNProfileController.h"

#include "Common/ImageLoader.h"
#include "Common/Pictures.h"
#include "Controllers/AppController/KNAppViewController.h"
#include "Service/KNLastUpdateInfoService.h"
#include "Service/KNProfileService.h"
#include "Service/TokenHosts.h"
#include "Ui/Alert.h"

void KNProfileController::viewDidLoad()
{
    setTitle("我");
    const KNProfile profile = loadPersonalInfo();

    auto *header = new TableCell(TableCell::Style::Default, {}, TableCell::Accessory::Disclosure);
    header->setAccessibleName("个人信息");
    headPhoto = new ImageView(header, profile.headPhoto, Theme::headRadius);
    headPhoto->setGeometry(Theme::inset, 14, 64, 64);
    name = new Label(header, profile.name, 19);
    name->setGeometry(94, 19, 240, 28);
    selfIntro =
        new Label(header, profile.selfIntro.isEmpty() ? "还没有个人简介" : profile.selfIntro, 14, Theme::secondary);
    selfIntro->setGeometry(94, 50, 240, 22);
    addRow(header, 92, [this] { performSegue("toProfileDetail"); });

    const auto addLink = [this](const QString &title, const QString &image, const QString &segue) {
        addSection();
        TableCell *cell = addRow(title, [this, segue] { performSegue(segue); });
        cell->imageView()->setImage(Image::named(image));
        setRowHeight(cell, 50);
    };
    addLink("我的订单", "me_orders", "toAppView");
    addLink("设置", "me_settings", "toSetting");
}

void KNProfileController::viewDidAppear()
{
    if (KNLastUpdateInfoService::sharedInstance().isStale(LUI_PROFILE_LAST_APPEAR_TIME, TWELVE_HOURS))
        loadPersonalInfo();
}

void KNProfileController::prepareForSegue(const Segue &segue)
{
    // The cast gives null for the other destinations, so only the orders link gets an address and
    // an empty back title.
    auto *container = segue.destinationAs<KNAppViewController>();
    setBackButtonTitle(container ? "" : "返回");
    if (container)
        container->appInfo = {.url = URL_ORDER_LIST, .name = "我的订单"};
}

KNProfile KNProfileController::loadPersonalInfo()
{
    // Stamped when the request starts, so the viewDidAppear that follows viewDidLoad finds a fresh
    // time and does not ask again.
    KNLastUpdateInfoService::sharedInstance().touch(LUI_PROFILE_LAST_APPEAR_TIME);
    return KNProfileService::sharedInstance().getPersonalInfo(
        guarded(this, [this](bool success, const KNProfile &profile) {
            if (success)
                showPersonalInfo(profile);
            else
                Alert::show("非常抱歉！", "个人获取失败,请重新登录获取.");
        }));
}

void KNProfileController::showPersonalInfo(const KNProfile &profile)
{
    name->setText(profile.name);
    selfIntro->setText(profile.selfIntro);
    // A download starts only while the picture is still the one named profile_head and an address
    // is known; a photo that is already there stays.
    if (profile.headPhotoUrl.isEmpty() || profile.headPhoto.name() != u"profile_head")
        return;
    // Stored whatever has become of the screen.
    const auto arrived = [screen = QPointer(this), url = profile.headPhotoUrl,
                          owner = KNBaseService::getDataOwner()](const Image &image, const QString &) {
        // The owner was noted when the download began. If the account has changed since, the
        // picture is dropped, or it would be stored for the wrong user.
        if (!image || owner != KNBaseService::getDataOwner())
            return;
        const Image scaled = scaleImageToSize(image, {80, 80});
        KNProfileService::sharedInstance().updateHeadPhoto(url, scaled);
        if (screen)
            screen->headPhoto->setImage(scaled);
    };
    // The access token goes into the requested address only; updateHeadPhoto receives the plain
    // one.
    ImageLoader::sharedLoader().imageForUrl(pictureUrlWithToken(profile.headPhotoUrl), arrived);
}
