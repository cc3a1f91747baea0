#include "Controllers/AppController/AppGrid.h"

#include "Controllers/AppController/AppTile.h"

AppGrid::AppGrid(QWidget *parent, int topInset, int bottomInset, std::function<void(const KNAppInfo &)> open)
    : GridView(
          parent, {.itemSize = AppTile::tileSize, .insets = {8, topInset, 8, bottomInset}}, [] { return new AppTile; },
          [this](QWidget *tile, int index) { static_cast<AppTile *>(tile)->showApp(apps_.at(index)); })
{
    onSelected = [this, open = std::move(open)](int index) { open(KNAppInfo(apps_.at(index))); };
}

void AppGrid::showApps(const QList<KNAppInfo> &apps, bool (KNAppInfo::*belongs)() const)
{
    apps_ = apps;
    apps_.removeIf(std::not_fn(belongs));
    reloadData(int(apps_.size()));
}
