#pragma once

#include "Controllers/CircleController/SSQMainPicCell.h"
#include "Ui/Gestures.h"

/// A post's pictures, column by column in up to three rows. Three columns show; further ones scroll in sideways.
class SSQPictureGrid : public QWidget, public DragTarget {
public:
    static constexpr int spacing = 2;

    SSQPictureGrid(QWidget *parent, int pictureSide);

    static int rowsFor(qsizetype pictureCount) { return pictureCount <= 3 ? 1 : pictureCount <= 6 ? 2 : 3; }

    /// Takes the size that the pictures need.
    void setPictures(const QStringList &entries);

    std::function<void(int index)> onSelected;
    std::function<void()> onScrolled;

    bool beginDrag(QPoint movement) override;
    void continueDrag(QPoint movement) override { scrollTo(offsetAtPress_ - movement.x()); }
    void endDrag(QPointF) override {}

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    int step() const { return side_ + spacing; }
    int maximumOffset() const;
    void scrollTo(int offset);
    void placeItems();
    SSQMainPicCell *makeCell();

    int side_;
    QStringList entries_;
    /// Enough for the four columns that can show at once; picture i takes cell i modulo their number.
    /// Each is made when first needed.
    std::array<SSQMainPicCell *, 12> cells_{};
    int offset_ = 0;
    int offsetAtPress_ = 0;
};
