/*
 * Draws a picture whole or through a movable lens, and turns drags, keys and the wheel into moves,
 * turns and scaling. scaleTo() changes scale_, and resetLens() then derives lensRect_ and monitor_
 * from it for paintEvent(). Turning is only reported through onTurn; the owner supplies the next
 * picture.
 */
#include "Controllers/CircleController/SSQLensView.h"

#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr int turnDistance = 100, leastMove = 5;
constexpr double leastScale = 0.1, mostScale = 10, wheelFactor = 1.25;
} // namespace

SSQLensView::SSQLensView(QWidget *parent) : QWidget(parent)
{
    setAccessibleName("大图");
}

void SSQLensView::setImage(const Image &image)
{
    coming_->stopAnimating();
    img_ = image;
    resetLens({});
}

void SSQLensView::awaitImage()
{
    setImage({});
    coming_->startAnimating();
}

void SSQLensView::scaleTo(double factor)
{
    if (!img_)
        return;
    const double wanted = std::clamp(scale_ * factor, leastScale, mostScale);
    // Only at exactly 1 does a drag turn the pictures, and no hand would hit that unaided.
    const bool snaps = (scale_ - 1) * (wanted - 1) < 0 || std::abs(wanted - 1) <= 0.01;
    // This tests the old scale, so the full size is taken only on leaving scale 1 and must be read
    // before scale_ changes.
    if (!isZoomed())
        monitor_ = size();
    scale_ = snaps ? 1.0 : wanted;
    resetLens({});
}

void SSQLensView::resetLens(QPointF displacement)
{
    update();
    if (!isZoomed()) {
        lensRect_ = {};
        return;
    }
    // With a room of 320 x 480 at scale 2 the lens is 160 x 240. A picture of 100 x 400 narrows it
    // to 100 x 240, and the room becomes 200 x 480. The bound also keeps `spare` from going
    // negative, which the clamps below need.
    const QSizeF lens = (monitor_ / scale_).boundedTo(img_.size()), spare = img_.size() - lens;
    const QPointF corner = lensRect_.topLeft() - displacement / scale_;
    lensRect_ = {QPointF(std::clamp(corner.x(), 0.0, spare.width()), std::clamp(corner.y(), 0.0, spare.height())),
                 lens};
    monitor_ = lens * scale_;
}

bool SSQLensView::beginDrag(QPoint)
{
    gestureStartPoint_ = {};
    return true;
}

void SSQLensView::continueDrag(QPoint movement)
{
    const QPoint offset = movement - gestureStartPoint_;
    if (isZoomed() ? std::max(std::abs(offset.x()), std::abs(offset.y())) < leastMove
                   : std::abs(offset.x()) <= turnDistance)
        return;
    // Distances count from the last step taken, so one long drag can turn several pictures: at a
    // movement of 101, then at 202.
    gestureStartPoint_ = movement;
    if (isZoomed())
        resetLens(offset);
    else
        onTurn(offset.x() > 0 ? -1 : 1);
}

bool SSQLensView::handleKey(int key)
{
    if (isZoomed() || (key != Qt::Key_Left && key != Qt::Key_Right))
        return false;
    onTurn(key == Qt::Key_Left ? -1 : 1);
    return true;
}

void SSQLensView::wheelEvent(QWheelEvent *event)
{
    // The power makes two notches scale by 1.5625 and lets a notch back undo a notch forward.
    if (event->modifiers() & Qt::ControlModifier)
        scaleTo(std::pow(wheelFactor, event->angleDelta().y() / double(QWheelEvent::DefaultDeltasPerStep)));
}

void SSQLensView::paintEvent(QPaintEvent *)
{
    if (!img_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The lens is in points, and img_.scale() converts it to the pixels that drawImage() expects.
    if (isZoomed())
        return painter.drawImage(QRectF({}, monitor_), img_.pixels(),
                                 QRectF(lensRect_.topLeft() * img_.scale(), lensRect_.size() * img_.scale()));
    QRectF place({}, img_.size().scaled(size(), Qt::KeepAspectRatio));
    place.moveCenter(QRectF(rect()).center());
    painter.drawImage(place, img_.pixels());
}
