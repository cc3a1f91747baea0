#pragma once

#include "Controllers/AlbumController/Picker/AssetSelection.h"
#include "Controllers/AlbumController/Picker/SendButton.h"
#include "Ui/Panel.h"
#include "Ui/Screen.h"

/// What the grid and the pager have in common: one selection, and a bottom bar that ends the picker with it.
class AssetScreen : public Screen {
public:
    std::shared_ptr<AssetSelection> selectedAssets;
    /// At "closeUnwind": the paths of the marked photos, in the order of marking.
    QStringList outParam;

protected:
    static constexpr int toolBarHeight = 44;

    void makeBottomToolBar(const QColor &color);

    Panel *bottomToolBar = nullptr;
    SendButton *sendButton = nullptr;
};
