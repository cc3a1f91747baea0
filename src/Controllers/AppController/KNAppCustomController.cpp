#include "Controllers/AppController/KNAppCustomController.h"

#include "Controllers/AppController/AppStyle.h"
#include "Controllers/AppController/AppTile.h"
#include "Controllers/Base/ExpiredLogin.h"
#include "Service/KNAppInfoService.h"
#include "Ui/Alert.h"
#include "Ui/Panel.h"
#include "Ui/Switch.h"

namespace {

struct GroupCell : TableCell {
    Panel *marker = new Panel(this, AppStyle::groupMarker);
};

} // namespace

void KNAppCustomController::viewDidLoad()
{
    checkExpiredLogin();
    setTitle("添加应用");
    navigationBar()->setHidesBackButton(true);
    navigationBar()->setRightItems({Button::barItem("完成", [this] { performSegue("closeUnwind"); })});

    groups_.table = new TableView(this, &groups_);
    groups_.table->setGeometry(0, 0, AppStyle::groupWidth, height());
    groups_.table->setBackground(AppStyle::groupGround);
    groups_.table->setSeparatorsVisible(false);
    groups_.rowHeight = AppStyle::groupHeight;
    groups_.cell = [this](int row) { return groupCell(row); };
    groups_.select = [this](int row) { loadAppInfosData(row); };

    apps_.table = new TableView(this, &apps_);
    apps_.table->setGeometry(AppStyle::groupWidth, 0, width() - AppStyle::groupWidth, height());
    apps_.table->setBackground(Theme::row);
    apps_.rowHeight = Theme::headRowHeight;
    apps_.cell = [this](int row) { return appCell(row); };
    loadAppGroupsData();
}

void KNAppCustomController::loadAppGroupsData()
{
    groups_.records = KNAppInfoService::sharedInstance().loadAppInfoGroups();
    if (groups_.records.isEmpty())
        Alert::show("非常抱歉！", "没有获取到应用组信息.");
    else
        loadAppInfosData(0);
}

void KNAppCustomController::loadAppInfosData(int groupRow)
{
    selectedGroup_ = groupRow;
    groups_.table->reloadData();
    KNAppInfoService::sharedInstance().getAppInfos(
        false, guarded(this, [this](const QList<KNAppInfo> &apps) {
            // The group that is selected by now, which need not be the one that asked.
            const QString groupId = groups_.records.at(selectedGroup_).remoteId;
            apps_.records = apps;
            apps_.records.removeIf([&](const KNAppInfo &app) { return app.remoteAppInfoGroupId != groupId; });
            std::ranges::stable_sort(apps_.records, std::less(), &KNAppInfo::sort);
            apps_.table->reloadData();
            apps_.table->setContentOffset(0);
        }));
}

TableCell *KNAppCustomController::groupCell(int row)
{
    const bool selected = row == selectedGroup_;
    auto *cell = groups_.table->dequeue<GroupCell>("appinfogroup");
    cell->textLabel()->setFont(Theme::font(14));
    cell->textLabel()->setText(groups_.records.at(row).name);
    cell->textLabel()->setColor(selected ? AppStyle::groupMarker : Theme::text);
    cell->setIndentation(5);
    cell->setBackground(selected ? Theme::row : AppStyle::groupGround);
    cell->marker->setGeometry(0, 0, selected ? AppStyle::groupMarkerWidth : 0, AppStyle::groupHeight);
    return cell;
}

TableCell *KNAppCustomController::appCell(int row)
{
    const KNAppInfo &app = apps_.records.at(row);
    TableCell *cell = apps_.table->dequeue("appinfo", TableCell::Style::Subtitle);
    if (!cell->accessoryView()) {
        cell->setAccessoryView(new Switch);
        cell->setHighlights(false);
        cell->textLabel()->setFont(Theme::font(13));
        cell->detailTextLabel()->setFont(Theme::font(11));
    }
    cell->textLabel()->setText(app.name);
    cell->detailTextLabel()->setText(app.remark);
    showAppIcon(cell->imageView(), app);
    auto *control = static_cast<Switch *>(cell->accessoryView());
    control->setAccessibleName(app.name);
    control->setOn(app.isShortcutApp());
    control->onChanged = [this, remoteId = app.remoteId](bool on) { stateChanged(remoteId, on); };
    return cell;
}

void KNAppCustomController::stateChanged(const QString &remoteId, bool on)
{
    const QString flag = on ? KNAppInfo::shortcutOn : KNAppInfo::shortcutOff;
    KNAppInfoService::sharedInstance().setShortcut(remoteId, flag);
    // A row that scrolls out and back is filled from the record.
    for (KNAppInfo &app : apps_.records) {
        if (app.remoteId == remoteId)
            app.shortcutFlag = flag;
    }
}
