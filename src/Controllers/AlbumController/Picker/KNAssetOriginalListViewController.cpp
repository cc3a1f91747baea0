/*
 * Pages through photos at full size and marks them in the selection it was given. The list, the
 * starting index and the selection must be set before the screen loads. The buttons do not follow
 * the page by themselves: `showCurrentPage` sets them from the current photo after a page change
 * or a click on the original-size toggle, while `checkButtonClick` updates the mark and the count.
 */
#include "Controllers/AlbumController/Picker/KNAssetOriginalListViewController.h"

#include "Controllers/AlbumController/Picker/KNAssetNavigationViewController.h"
#include "Controllers/AlbumController/Picker/KNAssetOriginalViewCell.h"
#include "Platform/Log.h"

#include <QFileInfo>

// Megabytes get one decimal, kilobytes are cut to whole ones: 1572864 gives "1.5MB", 1536 gives
// "1KB", and 1023 gives "0KB".
QString KNAssetOriginalListViewController::calculateImageCapital(qint64 bytes)
{
    constexpr qint64 kilo = 1024, mega = kilo * kilo;
    return bytes >= mega ? QString::number(double(bytes) / mega, 'f', 1) + "MB" : QString::number(bytes / kilo) + "KB";
}

bool KNAssetOriginalListViewController::goBack()
{
    pop();
    return true;
}

void KNAssetOriginalListViewController::viewDidLoad()
{
    setBackground(Theme::black);
    pager_ = new Pager(this);
    pager_->setGeometry(rect());
    pager_->setPageGap(20);
    const auto makePage = [this](int index) {
        auto *cell = new KNAssetOriginalViewCell;
        // Sized before `setAsset`, which derives the size to decode from the cell's own.
        cell->resize(size());
        cell->setAsset(imagesAssetOriginalList[index]);
        return cell;
    };
    pager_->setPages(int(imagesAssetOriginalList.size()), makePage, indexBySelected);
    // Attached after `setPages`, so that the opening page cannot reach `showCurrentPage` while the
    // buttons are still null. The last line of this method shows that page's state.
    pager_->onPageChanged = [this](int index) {
        // A page that comes into view starts fitted again, whatever zoom it was left at.
        static_cast<KNAssetOriginalViewCell *>(pager_->page(index))->setMaxMinZoomScalesForCurrentBounds();
        showCurrentPage();
    };
    setTopNavigationBar();
    setBottomToolBar();
    onTap(pager_, [this] {
        for (Panel *bar : {topNavigationBar_, bottomToolBar})
            bar->setHidden(!bar->isHidden());
    });
    showCurrentPage();
}

void KNAssetOriginalListViewController::setTopNavigationBar()
{
    topNavigationBar_ = new Panel(this, PickerStyle::bar);
    topNavigationBar_->setGeometry(0, 0, width(), Theme::navigationBarHeight);
    auto *back = new Button(topNavigationBar_, {}, [this] { pop(); });
    back->setAccessibleName("返回");
    back->setImage(Image::named("picker_back"));
    back->setGeometry(8, 11, 42, 42);
    navCheckButton_ = new CheckButton(topNavigationBar_, [this] { checkButtonClick(); });
    navCheckButton_->setAccessibleName("选择");
    navCheckButton_->setGeometry(width() - 52, 11, 42, 42);
}

void KNAssetOriginalListViewController::setBottomToolBar()
{
    // Has to come first, as it creates both `sendButton` and the panel that holds the toggle.
    makeBottomToolBar(PickerStyle::bar);
    sendButton->setCount(selectedAssets->count());
    originalButton_ = new Button(bottomToolBar, {}, [this] { originalButtonClick(); });
    originalButton_->setCheckable(true);
    originalButton_->setFont(Theme::font(11, true));
    originalButton_->setTextColor(Theme::white);
}

void KNAssetOriginalListViewController::checkButtonClick()
{
    // `CheckButton` does not check itself on a click, so after a refusal its mark is still right.
    if (!selectedAssets->toggle(current(), "您最多可选择"))
        return;
    const bool selected = current()->isSelected;
    if (previewSelectedOperation)
        previewSelectedOperation(current());
    navCheckButton_->setChecked(selected);
    if (selected)
        navCheckButton_->pulse(0.5, 200);
    sendButton->setCount(selectedAssets->count());
    Log::write((selected ? "选中图片个数" : "剩余选中个数") + QString::number(selectedAssets->count()));
}

void KNAssetOriginalListViewController::originalButtonClick()
{
    showCurrentPage();
    // Asking for the original also marks the photo; switching the toggle off leaves the mark
    // alone.
    if (originalButton_->isChecked() && !current()->isSelected)
        checkButtonClick();
}

void KNAssetOriginalListViewController::showCurrentPage()
{
    navCheckButton_->setChecked(current()->isSelected);
    const bool on = originalButton_->isChecked();
    originalButton_->setImage(Image::named(on ? "picker_original_on" : "picker_original_off"));
    originalButton_->setText(on ? "原图(" + calculateImageCapital(QFileInfo(current()->assetItem).size()) + ')'
                                : "原图");
    // The text changes with each photo's size, so the width is measured anew.
    originalButton_->setGeometry(0, 7, originalButton_->sizeHint().width(), 30);
}
