#include "Controllers/AlbumController/Picker/ThumbnailView.h"

#include "Common/PhotoReader.h"

void ThumbnailView::showPhoto(const QString &path)
{
    if (std::exchange(path_, path) == path)
        return;
    setImage(Image::named("picker_loading"));
    loader_.load([path, side = width() * Image::screenScale] { return PhotoReader::thumbnail(path, side); },
                 [this](const Image &image) { setImage(image ? image : Image::named("picker_broken")); });
}
