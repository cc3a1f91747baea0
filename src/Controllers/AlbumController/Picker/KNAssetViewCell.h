#pragma once

#include "Controllers/AlbumController/Picker/CheckButton.h"
#include "Controllers/AlbumController/Picker/KNAsset.h"
#include "Controllers/AlbumController/Picker/ThumbnailView.h"

/// One thumbnail of the grid, with its select button.
class KNAssetViewCell : public ThumbnailView {
public:
    /// Answers whether the photo's mark has changed.
    using CheckOption = std::function<bool(const AssetPtr &)>;

    /// Without `checkOption` there is no select button.
    explicit KNAssetViewCell(CheckOption checkOption);

    void setAsset(const AssetPtr &asset);

private:
    void selectedButtonClick();

    CheckOption checkOption_;
    CheckButton *selectedButton_;
    AssetPtr asset_;
};
