#pragma once

#include "Common/PhotoFiles.h"
#include "Ui/GridView.h"

/// The picked photos in the order of picking, four to a row, and after them an add entry while there is room.
class PhotoStrip : public GridView {
public:
    static constexpr int MAX_PHOTO_NUMBER = 9;

    /// As wide as the window and as high as its rows, so it never scrolls. `add` runs for a click on the add entry.
    PhotoStrip(QWidget *parent, std::function<void()> add);

    /// A full strip drops the photo.
    void appendPickImage(const PickedPhoto &photo);
    QStringList paths() const;
    int freePlaces() const { return MAX_PHOTO_NUMBER - int(selectedPhotos_.size()); }

private:
    void fill(QWidget *item, int index) const;
    void reload();

    QList<PickedPhoto> selectedPhotos_;
};
