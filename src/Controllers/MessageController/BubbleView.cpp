#include "Controllers/MessageController/BubbleView.h"

#include "Ui/Painting.h"

#include <QPaintEvent>
#include <array>

namespace {

/// The one point of a bubble's picture that is stretched; it lies clear of the corners and the tail.
constexpr int stretchedX = 18, stretchedY = 24;

const Image &bubbleImage(bool outgoing, bool highlighted)
{
    static const Image images[2][2] = {
        {tinted(Image::named("white_70"), {229, 229, 234}), tinted(Image::named("white_70"), {206, 206, 210})},
        {tinted(Image::named("blue_70"), {43, 119, 250}), tinted(Image::named("blue_70"), {32, 96, 200})}};
    return images[outgoing][highlighted];
}

/// The edges of the three slices along one axis. In a bubble smaller than its picture the caps shrink.
std::array<int, 4> edges(int length, int side, int stretched)
{
    const int room = std::min(length, side);
    return {0, stretched * room / side, length - (side - stretched - 1) * room / side, length};
}

} // namespace

void BubbleView::setOutgoing(bool isOutgoing)
{
    outgoing_ = isOutgoing;
    update();
}

void BubbleView::setHighlighted(bool highlighted)
{
    if (std::exchange(highlighted_, highlighted) != highlighted)
        update();
}

void BubbleView::paintEvent(QPaintEvent *event)
{
    const Image &image = bubbleImage(outgoing_, highlighted_);
    const int side = int(image.size().width()), scale = image.scale();
    const auto fromX = edges(side, side, stretchedX), fromY = edges(side, side, stretchedY);
    const auto toX = edges(width(), side, stretchedX), toY = edges(height(), side, stretchedY);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t y = 0; y < 3; ++y) {
        for (size_t x = 0; x < 3; ++x) {
            const QRect source(QPoint(fromX[x], fromY[y]) * scale,
                               QSize(fromX[x + 1] - fromX[x], fromY[y + 1] - fromY[y]) * scale);
            QRect target(toX[x], toY[y], toX[x + 1] - toX[x], toY[y + 1] - toY[y]);
            // A very long text is higher than the painter can draw, so the middle ends with what shows.
            if (y == 1)
                target &= QRect(0, event->rect().y(), width(), event->rect().height());
            if (!target.isEmpty())
                painter.drawImage(target, image.pixels(), source);
        }
    }
}
