/*
 * Draws an open arc and turns it in a loop: a paint starts a timer, and the timer advances the
 * angle and asks for the next paint. A spinner that is not painted therefore stops by itself.
 */
#include "Ui/Spinner.h"

#include <QPainter>

Spinner::Spinner(QWidget *parent, const QColor &color, int side) : QWidget(parent), color_(color)
{
    setAccessibleName("加载中");
    setFixedSize(side, side);
    hide();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = width() / 10.0;
    painter.setPen(QPen(color_, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counterclockwise, so the minus sign makes it turn
    // clockwise.
    painter.drawArc(QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke), -angle_ * 16, 280 * 16);
    // Only a frame that was painted asks for the next.
    if (Theme::isAnimated() && !nextFrame_.isActive())
        nextFrame_.start(33, this);
}

void Spinner::timerEvent(QTimerEvent *)
{
    nextFrame_.stop();
    angle_ = (angle_ + 12) % 360;
    update();
}
