/*
 * Shows one zoomable photo in two layers: a copy of the whole, decoded to about the cell's size,
 * and over it a sharper part of what is visible once the zoom asks for more pixels than the copy
 * has. `setAsset` loads the copy and `show` resets the view. Zooming, pinching and dragging all
 * end in `moveTo`, which repaints and calls `wantDetail`. `origin_` is only the wished corner;
 * `imageFrame` turns it into the real one, in the cell's points, while `naturalSize_` and
 * `detailPart_` count the photo's pixels.
 */
#include "Controllers/AlbumController/Picker/KNAssetOriginalViewCell.h"

#include "Common/PhotoReader.h"

#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr double maximumZoom = 2, zoomPerStep = 1.25;
}

void KNAssetOriginalViewCell::setAsset(const AssetPtr &asset)
{
    setAccessibleName(asset->assetItem.section('/', -1));
    // Comes before the next two lines because it stops the spinner and clears `path_`, which they
    // then set.
    setDisplayImage({});
    coming_->startAnimating();
    path_ = asset->assetItem;
    const int side = std::max(width(), height()) * Image::screenScale;
    // Filled by the background read and used when it is done; sharing keeps it alive for both.
    const auto upright = std::make_shared<QSize>();
    loader_.load(
        [path = asset->assetItem, side, upright] {
            return PhotoReader::fitted(path, {side, side}, upright.get());
        },
        [this, upright](const Image &image) {
            if (image)
                show(image, *upright);
            else
                setDisplayImage(Image::named("picker_broken"));
        });
}

// For pictures that do not stand for the asset's file, such as the broken-photo sign. The empty
// `path_` keeps `wantDetail` from reading one.
void KNAssetOriginalViewCell::setDisplayImage(const Image &image)
{
    path_.clear();
    show(image, image.size());
}

void KNAssetOriginalViewCell::show(const Image &image, QSizeF natural)
{
    coming_->stopAnimating();
    // A part on its way belongs to the photo before.
    detailLoader_.cancel();
    detail_ = {};
    // A cancelled load never reaches the callback that resets this, and left true it would block
    // later requests.
    detailLoading_ = false;
    displayImage_ = image;
    naturalSize_ = natural;
    setMaxMinZoomScalesForCurrentBounds();
}

void KNAssetOriginalViewCell::setMaxMinZoomScalesForCurrentBounds()
{
    const QSizeF natural = naturalSize_;
    // In a cell of 400 x 800 a photo of 4000 x 3000 gets 0.1, the smaller ratio. One of 100 x 100
    // could grow fourfold, beyond the maximum, and is shown at 1 instead. Without a picture the
    // ratio is not computed, as its size may be zero.
    const double fitting = displayImage_ ? std::min(width() / natural.width(), height() / natural.height()) : 1;
    zoom_ = minimumZoom_ = fitting >= maximumZoom ? 1 : fitting;
    moveTo({});
}

// A picture smaller than the cell is centred, a larger one may leave no gap at its edges. In a
// width of 400, one of 300 starts at 50, and one of 600 anywhere from -200 to 0.
QRectF KNAssetOriginalViewCell::imageFrame() const
{
    const auto place = [](double wanted, double spare) {
        return spare >= 0 ? std::floor(float(spare / 2)) : std::clamp(wanted, spare, 0.0);
    };
    const QSizeF shown = naturalSize_ * zoom_ * pinch_;
    return {{place(origin_.x(), width() - shown.width()), place(origin_.y(), height() - shown.height())}, shown};
}

void KNAssetOriginalViewCell::handlePinchGestureRecognizer(double scale, bool ended)
{
    settle_.stop();
    // Growth is added and shrinking multiplied: from a last factor of 1.5, a scale of 1.2 gives
    // 1.7 and 0.5 gives 0.75.
    showPinch(scale > 1 ? lastScaleFactor_ + scale - 1 : scale * lastScaleFactor_);
    if (!ended)
        return;
    // The fingers may overshoot, and the animation then brings the factor back: 2.6 settles at 2,
    // and a pinch that ends inwards settles at 1.
    lastScaleFactor_ = scale > 1 ? std::min(pinch_, maximumZoom) : 1;
    settle_.run(pinch_, lastScaleFactor_, 150, [this](double factor) { showPinch(factor); });
}

void KNAssetOriginalViewCell::showPinch(double factor)
{
    // The corner is read while `pinch_` still has its old value. Its distance from the centre then
    // grows by new over old: with the centre at 200, a corner at 100 moves to 0 when the factor
    // doubles.
    const QPointF centre = QRectF(rect()).center(), corner = imageFrame().topLeft();
    moveTo(centre + (corner - centre) * factor / std::exchange(pinch_, factor));
}

// Tells whether the picture has a hidden part to move into view. A mostly sideways drag needs it
// on the side the movement uncovers; for other drags an overflow in either direction will do. One
// point of tolerance absorbs rounding.
bool KNAssetOriginalViewCell::beginDrag(QPoint movement)
{
    const QRectF frame = imageFrame();
    // Taken from the frame, since `origin_` may lie outside the allowed range and the drag would
    // first have to use up the excess.
    dragOrigin_ = frame.topLeft();
    if (std::abs(movement.x()) <= std::abs(movement.y()))
        return frame.height() > height() + 1 || frame.width() > width() + 1;
    return movement.x() > 0 ? frame.left() < -1 : frame.right() > width() + 1;
}

void KNAssetOriginalViewCell::continueDrag(QPoint movement)
{
    moveTo(dragOrigin_ + movement);
}

void KNAssetOriginalViewCell::moveTo(QPointF origin)
{
    origin_ = origin;
    update();
    wantDetail();
}

void KNAssetOriginalViewCell::wantDetail()
{
    const QRectF frame = imageFrame();
    if (path_.isEmpty() || !displayImage_ || frame.isEmpty())
        return;
    const double ratio = std::max<double>(Image::screenScale, devicePixelRatioF());
    // Pixels of the screen, and of the copy, for each pixel of the photo.
    const double shown = frame.width() * ratio / naturalSize_.width();
    // The copy suffices while it has a pixel for each one on screen. A photo 4000 wide with a copy
    // of 800, shown 400 points wide at ratio 2, needs 0.2 and has 0.2; at twice the zoom it needs
    // 0.4 and a part is read.
    if (shown <= displayImage_.pixels().width() / naturalSize_.width()) {
        detail_ = {};
        return;
    }
    const double perPoint = naturalSize_.width() / frame.width();
    const QRectF visible = frame & QRectF(rect());
    // Rounding outwards can step over the photo's edge, hence the cut with its bounds.
    const QRect part =
        QRectF((visible.topLeft() - frame.topLeft()) * perPoint, visible.size() * perPoint).toAlignedRect() &
        QRect(QPoint(), naturalSize_.toSize());
    // Never more pixels than the photo has: at 0.4 a part 1000 wide is read as 400, from 1 upwards
    // as 1000.
    const QSize wanted =
        (QSizeF(part.size()) * std::min(shown, 1.0)).toSize().expandedTo({1, 1}).boundedTo(part.size());
    // Also ends the chain of requests once the part that landed matches the view.
    if (part.isEmpty() || (detail_ && detailPart_ == part && detail_.pixels().size() == wanted))
        return;
    // The part that lands asks for the view as it then is.
    if (std::exchange(detailLoading_, true))
        return;
    detailLoader_.load([path = path_, part, wanted] { return PhotoReader::part(path, part, wanted); },
                       [this, part](const Image &image) {
                           detailLoading_ = false;
                           detail_ = image;
                           detailPart_ = part;
                           update();
                           wantDetail();
                       });
}

void KNAssetOriginalViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame = imageFrame();
    painter.drawImage(frame, displayImage_.pixels());
    if (!detail_)
        return;
    // Maps photo pixels back to points. Where a drag has outrun the detail, the copy beneath still
    // fills the view.
    const double perPixel = frame.width() / naturalSize_.width();
    painter.drawImage(
        QRectF(frame.topLeft() + QPointF(detailPart_.topLeft()) * perPixel, QSizeF(detailPart_.size()) * perPixel),
        detail_.pixels());
}

void KNAssetOriginalViewCell::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return event->ignore();
    // One wheel step zooms by 1.25, two by 1.5625, and one step back by 0.8.
    const double scale = std::pow(zoomPerStep, event->angleDelta().y() / double(QWheelEvent::DefaultDeltasPerStep));
    // A wheel step has no later end, so it is passed as a pinch already finished.
    if (handlesPinches_)
        return handlePinchGestureRecognizer(scale, true);
    // The point under the mouse stays where it is.
    const QPointF anchor = event->position(), corner = imageFrame().topLeft();
    // The move uses the zoom actually reached, not `scale`, so at either limit the picture stays
    // put.
    const double former = std::exchange(zoom_, std::clamp(zoom_ * scale, minimumZoom_, maximumZoom));
    moveTo(anchor + (corner - anchor) * zoom_ / former);
}
