/*
 * Declares the thumbnail grid, which turns an album's paths into shared assets and passes them to
 * the pager.
 */
#pragma once

#include "Common/PhotoLibrary.h"
#include "Controllers/AlbumController/Picker/AssetScreen.h"
#include "Ui/GridView.h"

/// One album as thumbnails, with the newest in view.
class KNAssetListViewController : public AssetScreen {
public:
    // Set by whoever opens the grid, before it loads.
    PhotoAlbum assetsGroup;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidClose() override;

private:
    void setUpToolBar();
    bool checkPictureByAsset(const AssetPtr &asset);
    void settingSendCountButton();
    void openPager(const QList<AssetPtr> &assets, int index);

    QList<AssetPtr> imagesAssetList_;
    GridView *grid_ = nullptr;
    // Null, like `bottomToolBar`, when the picker takes a single photo.
    Button *perViewButton_ = nullptr;
};
