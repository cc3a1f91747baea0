#include "Controllers/MessageController/BubbleView.h"

#include "Ui/Painting.h"

#include <QPaintEvent>

namespace {
constexpr int radius = 10, tailY = 17;
constexpr QColor incoming{229, 229, 234}, incomingHighlighted{206, 206, 210};
constexpr QColor outgoing{43, 119, 250}, outgoingHighlighted{32, 96, 200};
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
    const QColor color =
        outgoing_ ? (highlighted_ ? outgoingHighlighted : outgoing) : (highlighted_ ? incomingHighlighted : incoming);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (outgoing_)
        painter.setTransform(QTransform(-1, 0, 0, 1, width(), 0));
    // A very long text is higher than the painter can draw, so the body ends just outside what shows.
    const int top = std::max(0, event->rect().top() - radius);
    const int bottom = std::min(height(), event->rect().bottom() + 1 + radius);
    fillRounded(painter, QRect(tailWidth, top, width() - tailWidth, bottom - top), radius, color);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygon({{tailWidth + 1, tailY - 6}, {0, tailY}, {tailWidth + 1, tailY + 6}}));
}
