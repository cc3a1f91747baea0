#pragma once

#include "Controllers/AlbumController/Picker/AssetLoader.h"
#include "Ui/ImageView.h"

/// The square thumbnail of a library photo; a plain plate while it loads, a placeholder if it cannot be read.
class ThumbnailView : public ImageView {
public:
    using ImageView::ImageView;

    /// At the view's present size. Showing the same photo again costs nothing.
    void showPhoto(const QString &path);

private:
    QString path_;
    AssetLoader loader_;
};
