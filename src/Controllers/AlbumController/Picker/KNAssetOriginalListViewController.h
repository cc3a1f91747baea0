#pragma once

#include "Controllers/AlbumController/Picker/AssetScreen.h"
#include "Controllers/AlbumController/Picker/CheckButton.h"
#include "Ui/Pager.h"

/// Photos at full size, one to a page, marked and unmarked in the grid's own selection.
class KNAssetOriginalListViewController : public AssetScreen {
public:
    KNAssetOriginalListViewController() { setNavigationBarHidden(true); }

    /// Never empty.
    QList<AssetPtr> imagesAssetOriginalList;
    int indexBySelected = 0;
    /// Called when the check button has changed a photo's mark.
    std::function<void(const AssetPtr &)> previewSelectedOperation;

    /// A file's size as the original-size toggle shows it.
    static QString calculateImageCapital(qint64 bytes);

    bool goBack() override;

protected:
    void viewDidLoad() override;

private:
    void setTopNavigationBar();
    void setBottomToolBar();
    void checkButtonClick();
    void originalButtonClick();
    void showCurrentPage();
    const AssetPtr &current() const { return imagesAssetOriginalList[pager_->currentPage()]; }

    Pager *pager_ = nullptr;
    Panel *topNavigationBar_ = nullptr;
    CheckButton *navCheckButton_ = nullptr;
    Button *originalButton_ = nullptr;
};
