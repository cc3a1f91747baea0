#include "Ui/Panel.h"

#include "Ui/Painting.h"

Panel::Panel(QWidget *parent, const QColor &color, int radius) : QWidget(parent), color_(color), radius_(radius) {}

void Panel::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (radius_ > 0)
        fillRounded(painter, rect(), radius_, color_);
    else
        painter.fillRect(rect(), color_);
}
