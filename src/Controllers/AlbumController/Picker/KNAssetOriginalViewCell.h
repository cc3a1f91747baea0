#pragma once

#include "Controllers/AlbumController/Picker/AssetLoader.h"
#include "Controllers/AlbumController/Picker/KNAsset.h"
#include "Ui/Animation.h"
#include "Ui/Gestures.h"
#include "Ui/Spinner.h"

/// One page of the pager: a photo that starts fitted and centred, zooms by Ctrl+wheel and moves by drag.
class KNAssetOriginalViewCell : public QWidget, public DragTarget {
public:
    /// Loads the photo at the screen's resolution. The cell must have its size by now.
    void setAsset(const AssetPtr &asset);
    void setDisplayImage(const Image &image);
    const Image &displayImage() const { return displayImage_; }
    /// Goes back to the starting zoom.
    void setMaxMinZoomScalesForCurrentBounds();
    /// Where the photo lies in the cell.
    QRectF imageFrame() const;

    /// From now on each step of the wheel is a whole pinch for `handlePinchGestureRecognizer`; for a pager that
    /// zooms by pinches, which the picker's does not.
    void setPinchGestureRecognizer() { handlesPinches_ = true; }
    /// Spreading adds to the factor kept from earlier pinches, up to 2; pinching in returns to 1 when it ends.
    void handlePinchGestureRecognizer(double scale, bool ended);

    /// Leaves a drag to the pager once the photo's edge is reached.
    bool beginDrag(QPoint movement) override;
    void continueDrag(QPoint movement) override;
    void endDrag(QPointF) override {}

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override { coming_->centre(); }
    void wheelEvent(QWheelEvent *event) override;

private:
    /// `natural` is the photo's own size in points, which the zoom counts from.
    void show(const Image &image, QSizeF natural);
    void moveTo(QPointF origin);
    void showPinch(double factor);
    /// Once the zoom enlarges the copy shown, decodes the part of the photo in view at the zoom's scale, one part at
    /// a time, and drops it when the copy suffices again.
    void wantDetail();

    AssetLoader loader_;
    /// Shown while the photo is on its way.
    Spinner *coming_ = new Spinner(this, Theme::white, 28);
    /// May be a smaller copy of the photo, drawn at its full size.
    Image displayImage_;
    /// Where the photo comes from; empty for one that was given.
    QString path_;
    AssetLoader detailLoader_;
    /// Drawn over the copy, where `detailPart_` lies in the photo's own pixels.
    Image detail_;
    QRect detailPart_;
    bool detailLoading_ = false;
    QSizeF naturalSize_;
    double minimumZoom_ = 1;
    double zoom_ = 1;
    /// The photo's corner as last wanted; `imageFrame` keeps it within bounds.
    QPointF origin_;
    QPointF dragOrigin_;

    bool handlesPinches_ = false;
    double lastScaleFactor_ = 1;
    double pinch_ = 1;
    Animation settle_;
};
