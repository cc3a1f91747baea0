#pragma once

#include "Controllers/CircleController/CirclePictures.h"

/// One picture of a post's grid.
class SSQMainPicCell : public ImageView {
public:
    using ImageView::ImageView;

    /// Its place among the post's pictures; -1 while it shows none of them.
    int index = -1;

    void showEntry(const QStringList &entries, int wanted)
    {
        if (std::exchange(index, wanted) == wanted)
            return;
        setAccessibleName("图片" + QString::number(index + 1));
        loadPostPicture(this, entries[index]);
    }
};
