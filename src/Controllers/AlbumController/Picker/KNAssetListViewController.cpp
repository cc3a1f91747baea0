/*
 * Shows an album's photos in one of two modes, which `viewDidLoad` fixes by whether the picker has
 * `onPickedOne`. With it, a click hands over the photo's path, and there are neither marks nor a
 * toolbar. Without it, cells toggle marks in `selectedAssets` and a click opens the pager. Grid
 * and pager share the same assets and selection, and `viewWillAppear` reloads the cells, so marks
 * changed in the pager show on return.
 */
#include "Controllers/AlbumController/Picker/KNAssetListViewController.h"

#include "Controllers/AlbumController/Picker/KNAssetNavigationViewController.h"
#include "Controllers/AlbumController/Picker/KNAssetOriginalListViewController.h"
#include "Controllers/AlbumController/Picker/KNAssetViewCell.h"
#include "Platform/Log.h"

namespace {
constexpr int ASSET_ITEMS_PER_ROW = 4, ASSET_ITEM_SPACING = 1;
}

void KNAssetListViewController::viewDidLoad()
{
    const auto &picker = KNAssetNavigationViewController::of(this);
    setTitle(assetsGroup.name);
    navigationBar()->setRightItems({Button::barItem("取消", [this] { dismiss(); })});
    KNAssetNavigationViewController::styleBar(this);
    // Made anew when a grid loads, so marks do not carry over from one album to another.
    selectedAssets = std::make_shared<AssetSelection>(picker.inParam.maxSelectPhotoNumber);
    for (const QString &path : std::as_const(assetsGroup.photos))
        imagesAssetList_ << std::make_shared<KNAsset>(KNAsset{path});

    KNAssetViewCell::CheckOption checkOption;
    // Left empty in the one-photo mode, which below also decides against the toolbar.
    if (!picker.onPickedOne)
        checkOption = std::bind_front(&KNAssetListViewController::checkPictureByAsset, this);
    constexpr int gap = ASSET_ITEM_SPACING;
    // Four cells need five gaps, counting both edges: a width of 375 gives (375 - 5) / 4 = 92,
    // with 2 left over.
    const int side = (width() - (ASSET_ITEMS_PER_ROW + 1) * gap) / ASSET_ITEMS_PER_ROW;
    grid_ = new GridView(
        this, {{side, side}, gap, gap, {gap, gap, gap, gap}, true},
        [checkOption] { return new KNAssetViewCell(checkOption); },
        [this](QWidget *cell, int index) { static_cast<KNAssetViewCell *>(cell)->setAsset(imagesAssetList_[index]); });
    grid_->setBackground(Theme::row);
    grid_->scrollToBottom();
    grid_->onSelected = [this, pickOne = picker.onPickedOne](int index) {
        if (pickOne)
            pickOne(imagesAssetList_[index]->assetItem);
        else
            openPager(imagesAssetList_, index);
    };
    if (checkOption)
        setUpToolBar();
}

void KNAssetListViewController::setUpToolBar()
{
    // Shortens the grid so that the bar does not cover its last row.
    grid_->resize(width(), height() - toolBarHeight);
    makeBottomToolBar(Theme::row);
    (new Panel(bottomToolBar, Theme::hairline))->setGeometry(0, 0, width(), 1);
    perViewButton_ = new Button(bottomToolBar, "预览", [this] {
        Log::write("预览");
        // The pager gets its own copy of the list, so a photo unmarked there keeps its page. The
        // button is disabled while nothing is marked, which keeps that list from being empty.
        openPager(selectedAssets->assets(), 0);
    });
    perViewButton_->setFont(Theme::font(14));
    perViewButton_->setTextColor(Theme::black);
    perViewButton_->setGeometry(10, 7, 32, 30);
}

void KNAssetListViewController::viewWillAppear()
{
    grid_->reloadData(int(imagesAssetList_.size()));
    // In the one-photo mode the bar and its buttons were never made, and their pointers are null.
    if (bottomToolBar)
        settingSendCountButton();
}

void KNAssetListViewController::viewDidClose()
{
    Log::write("图片列表挂了....");
}

// Returns false when the selection refused the mark; nothing has changed then, and the buttons
// need no update.
bool KNAssetListViewController::checkPictureByAsset(const AssetPtr &asset)
{
    if (!selectedAssets->toggle(asset, "您最多可以选择"))
        return false;
    settingSendCountButton();
    Log::write("选择图片数量 - > " + QString::number(selectedAssets->count()));
    return true;
}

void KNAssetListViewController::settingSendCountButton()
{
    const int count = selectedAssets->count();
    sendButton->setCount(count);
    sendButton->setEnabled(count > 0);
    perViewButton_->setEnabled(count > 0);
}

void KNAssetListViewController::openPager(const QList<AssetPtr> &assets, int index)
{
    performSegue("showAssetOriginalListVC", [&](const Segue &segue) {
        auto *pager = segue.destinationAs<KNAssetOriginalListViewController>();
        pager->imagesAssetOriginalList = assets;
        pager->indexBySelected = index;
        // Shares the pointer, not a copy, so the limit and the order of marking hold across both
        // screens.
        pager->selectedAssets = selectedAssets;
    });
}
