#include "Controllers/MessageController/BubbleView.h"

#include "Ui/Painting.h"

#include <QPaintEvent>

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
    QPainter painter(this);
    drawStretched(painter, rect(), bubbleImage(outgoing_, highlighted_), {stretchedX, stretchedY}, event->rect());
}
