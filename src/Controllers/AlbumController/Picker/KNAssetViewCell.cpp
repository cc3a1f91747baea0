#include "Controllers/AlbumController/Picker/KNAssetViewCell.h"

KNAssetViewCell::KNAssetViewCell(CheckOption checkOption)
    : checkOption_(std::move(checkOption)), selectedButton_(new CheckButton(this, [this] { selectedButtonClick(); }))
{
    selectedButton_->resize(36, 36);
    selectedButton_->setVisible(bool(checkOption_));
}

void KNAssetViewCell::setAsset(const AssetPtr &asset)
{
    asset_ = asset;
    showPhoto(asset->assetItem);
    setAccessibleName(asset->assetItem.section('/', -1));
    selectedButton_->setAccessibleName("选择" + accessibleName());
    selectedButton_->setChecked(asset->isSelected);
    selectedButton_->move(width() - selectedButton_->width(), 0);
}

void KNAssetViewCell::selectedButtonClick()
{
    if (!checkOption_(asset_))
        return;
    selectedButton_->setChecked(asset_->isSelected);
    selectedButton_->pulse(1.2, 500, 2);
}
