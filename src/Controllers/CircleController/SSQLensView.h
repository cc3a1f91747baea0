#pragma once

#include "Platform/Image.h"
#include "Ui/Gestures.h"
#include "Ui/Spinner.h"

/// One picture: whole at scale 1, where a drag turns to the next; at any other scale, the part of it under a lens
/// that a drag moves.
class SSQLensView : public QWidget, public DragTarget, public KeyTarget {
public:
    explicit SSQLensView(QWidget *parent);

    void setImage(const Image &image);
    /// Shows no picture, only that one is on its way, until the next `setImage`.
    void awaitImage();
    const Image &image() const { return img_; }

    /// Multiplies the scale. The lens keeps its top left corner.
    void scaleTo(double factor);
    double scale() const { return scale_; }
    /// What the lens shows, in the picture's own points; empty at scale 1.
    QRectF lensRect() const { return lensRect_; }

    /// -1 for the picture before, 1 for the next.
    std::function<void(int step)> onTurn;

    bool beginDrag(QPoint) override;
    void continueDrag(QPoint movement) override;
    void endDrag(QPointF) override {}
    bool handleKey(int key) override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override { coming_->centre(); }
    void wheelEvent(QWheelEvent *event) override;

private:
    bool isZoomed() const { return scale_ != 1.0; }
    void resetLens(QPointF displacement);

    Image img_;
    Spinner *coming_ = new Spinner(this, Theme::white, 28);
    double scale_ = 1.0;
    QRectF lensRect_;
    /// The room that the lens is shown in; it shrinks when the picture cannot fill it.
    QSizeF monitor_;
    QPoint gestureStartPoint_;
};
