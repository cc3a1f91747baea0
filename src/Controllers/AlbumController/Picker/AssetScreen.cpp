/*
 * Builds the bar whose button stores the marked paths in `outParam` and then unwinds.
 */
#include "Controllers/AlbumController/Picker/AssetScreen.h"

#include "Controllers/AlbumController/Picker/KNAssetNavigationViewController.h"

void AssetScreen::makeBottomToolBar(const QColor &color)
{
    bottomToolBar = new Panel(this, color);
    bottomToolBar->setGeometry(0, height() - toolBarHeight, width(), toolBarHeight);
    // The title comes from the picker, so the screen must already be in its navigation controller.
    sendButton = new SendButton(bottomToolBar, KNAssetNavigationViewController::of(this).inParam.submitTitle, [this] {
        outParam = selectedAssets->paths();
        performSegue("closeUnwind");
    });
    sendButton->place();
}
