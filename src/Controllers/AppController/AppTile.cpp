#include "Controllers/AppController/AppTile.h"

#include "Service/KNAppInfoService.h"
#include "Service/TokenHosts.h"

void showAppIcon(ImageView *view, const KNAppInfo &app)
{
    if (app.headPhotoUrl.isEmpty() || app.headPhoto.name() != u"appinfo_icon")
        return view->setImage(app.headPhoto);
    view->loadToStore(pictureUrlWithToken(app.headPhotoUrl), app.headPhoto, [id = app.id](const Image &icon) {
        if (icon && id)
            KNAppInfoService::sharedInstance().updateHeadPhoto(*id, icon);
    });
}

AppTile::AppTile() : icon_(new ImageView(this, {}, 11)), name_(new Label(this, {}, Theme::secondarySize))
{
    constexpr int side = 48;
    icon_->setGeometry((tileSize.width() - side) / 2, 10, side, side);
    name_->setGeometry(0, 63, tileSize.width(), 20);
    name_->setAlignment(Qt::AlignCenter);
}

void AppTile::showApp(const KNAppInfo &app)
{
    setAccessibleName(app.name);
    name_->setText(app.name);
    showAppIcon(icon_, app);
}
