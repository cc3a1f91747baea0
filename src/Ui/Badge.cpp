/*
 * Draws a pill beneath the label's own text and, on each new value, resizes it about the
 * remembered centre.
 */
#include "Ui/Badge.h"

#include "Ui/Painting.h"

namespace {
constexpr int side = 18;
}

Badge::Badge(QWidget *parent) : Label(parent, {}, 12, Theme::white)
{
    setAlignment(Qt::AlignCenter);
    setValue({});
}

void Badge::setValue(const QString &value)
{
    setText(value);
    // Never narrower than high: a text 20 wide gives 30 by 18, a very narrow one a circle.
    resize(std::max(side, sizeHint().width() + 10), side);
    setCentre(centre_);
    setVisible(!value.isEmpty());
}

void Badge::setCentre(QPoint centre)
{
    centre_ = centre;
    move(centre - QPoint(width(), height()) / 2);
}

void Badge::paintEvent(QPaintEvent *event)
{
    {
        // This painter must end before the label starts its own on the same widget, hence the
        // block.
        QPainter painter(this);
        fillRounded(painter, rect(), side / 2.0, Theme::red);
    }
    Label::paintEvent(event);
}
