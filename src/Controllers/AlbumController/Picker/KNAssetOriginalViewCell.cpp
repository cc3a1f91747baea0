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
    setDisplayImage({});
    const int side = std::max(width(), height()) * Image::screenScale;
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

void KNAssetOriginalViewCell::setDisplayImage(const Image &image)
{
    show(image, image.size());
}

void KNAssetOriginalViewCell::show(const Image &image, QSizeF natural)
{
    displayImage_ = image;
    naturalSize_ = natural;
    setMaxMinZoomScalesForCurrentBounds();
}

void KNAssetOriginalViewCell::setMaxMinZoomScalesForCurrentBounds()
{
    const QSizeF natural = naturalSize_;
    const double fitting = displayImage_ ? std::min(width() / natural.width(), height() / natural.height()) : 1;
    zoom_ = minimumZoom_ = fitting >= maximumZoom ? 1 : fitting;
    moveTo({});
}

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
    showPinch(scale > 1 ? lastScaleFactor_ + scale - 1 : scale * lastScaleFactor_);
    if (!ended)
        return;
    lastScaleFactor_ = scale > 1 ? std::min(pinch_, maximumZoom) : 1;
    settle_.run(pinch_, lastScaleFactor_, 150, [this](double factor) { showPinch(factor); });
}

void KNAssetOriginalViewCell::showPinch(double factor)
{
    const QPointF centre = QRectF(rect()).center(), corner = imageFrame().topLeft();
    moveTo(centre + (corner - centre) * factor / std::exchange(pinch_, factor));
}

bool KNAssetOriginalViewCell::beginDrag(QPoint movement)
{
    const QRectF frame = imageFrame();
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
}

void KNAssetOriginalViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageFrame(), displayImage_.pixels());
}

void KNAssetOriginalViewCell::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return event->ignore();
    const double scale = std::pow(zoomPerStep, event->angleDelta().y() / double(QWheelEvent::DefaultDeltasPerStep));
    if (handlesPinches_)
        return handlePinchGestureRecognizer(scale, true);
    // The point under the mouse stays where it is.
    const QPointF anchor = event->position(), corner = imageFrame().topLeft();
    const double former = std::exchange(zoom_, std::clamp(zoom_ * scale, minimumZoom_, maximumZoom));
    moveTo(anchor + (corner - anchor) * zoom_ / former);
}
