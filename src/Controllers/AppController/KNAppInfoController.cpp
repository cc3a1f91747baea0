#include "Controllers/AppController/KNAppInfoController.h"

#include "Controllers/AppController/KNAppCustomController.h"
#include "Controllers/AppController/KNAppViewController.h"
#include "Controllers/AppController/RecommendBar.h"
#include "Controllers/AppController/WebRouting.h"
#include "Service/KNAppInfoService.h"
#include "Service/KNLastUpdateInfoService.h"
#include "Ui/Alert.h"

void KNAppInfoController::viewDidLoad()
{
    setTitle("应用");
    navigationBar()->setRightItems({Button::barItem(
        "菜单", [this] { performSegue("toMenuViewController"); }, Image::named("icon_xz"))});
    checkExpiredLogin();

    const auto open = [this](const KNAppInfo &app) { openApp(app); };
    // The last row can be scrolled clear of the closed bar.
    grid_ = new AppGrid(this, 12, 36, open);
    grid_->setBackground(Theme::row);
    recommendBarView = new RecommendBar(this, open);

    loadAppInfoDatas(false);
    KNLastUpdateInfoService::sharedInstance().touch(LUI_APP_LAST_APPEAR_TIME);
}

void KNAppInfoController::viewDidAppear()
{
    KNLastUpdateInfoService &stamps = KNLastUpdateInfoService::sharedInstance();
    const bool hasNothing = loadsUnderWay_ == 0 && KNAppInfoService::sharedInstance().loadAppInfoGroups().isEmpty();
    if (!hasNothing && !stamps.isStale(LUI_APP_LAST_APPEAR_TIME, FOUR_HOURS))
        return;
    loadAppInfoDatas(true);
    stamps.touch(LUI_APP_LAST_APPEAR_TIME);
}

void KNAppInfoController::close(const Segue &segue)
{
    if (segue.sourceAs<KNAppCustomController>())
        loadAppInfoDatas(false);
}

void KNAppInfoController::loadAppInfoDatas(bool force)
{
    ++loadsUnderWay_;
    KNAppInfoService::sharedInstance().getAppInfos(force, guarded(this, [this](const QList<KNAppInfo> &apps) {
                                                       --loadsUnderWay_;
                                                       grid_->showApps(apps, &KNAppInfo::isShortcutApp);
                                                       recommendBarView->showApps(apps);
                                                   }));
}

void KNAppInfoController::openApp(const KNAppInfo &app)
{
    if (app.remoteId == KNAppInfo::addEntryId) {
        performSegue("toKNAppCustomController");
    } else if (app.url.isEmpty()) {
        Alert::show("非常抱歉！", "暂时无法启动该模块,请尝试重新登录或稍候再试.");
    } else if (WebRouting::routeOf(app.url) == WebRouting::Route::Companion) {
        WebRouting::openCompanion();
    } else {
        setBackButtonTitle({});
        performSegue("toAppView",
                     [&](const Segue &segue) { segue.destinationAs<KNAppViewController>()->appInfo = app; });
    }
}
