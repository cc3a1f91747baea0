/*
 * Shows a time as two wheels of numbers and reports each turn that a user makes. Drag, click,
 * mouse wheel and arrow keys all end in Wheel::turnTo, which wraps the number, repaints and calls
 * the picker's onChanged with the time of both wheels. The picker paints the band and the colon,
 * and the wheels, its children, draw their numbers over them.
 */
#include "Ui/TimePicker.h"

#include "Ui/Gestures.h"
#include "Ui/Painting.h"
#include "Ui/Theme.h"

#include <QKeyEvent>

namespace {
constexpr int stepHeight = 36, wheelWidth = 80;
}

// Each wheel wraps by itself: turning the minutes from 59 to 0 leaves the hours alone.
class TimePicker::Wheel : public QWidget, public DragTarget {
public:
    Wheel(TimePicker *picker, const QString &name, int count) : QWidget(picker), picker_(picker), count_(count)
    {
        setAccessibleName(name);
        setFocusPolicy(Qt::StrongFocus);
    }

    int value = 0;

    bool beginDrag(QPoint) override
    {
        dragStart_ = value;
        return true;
    }
    // Counted from the value at the start of the drag, not from the last step. From 10, a pull of
    // 80 pixels down is 2 steps and gives 8.
    void continueDrag(QPoint movement) override { turnTo(dragStart_ - qRound(movement.y() / double(stepHeight))); }
    void endDrag(QPointF) override {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int offset = -2; offset <= 2; ++offset) {
            painter.setFont(Theme::font(offset ? 18 : 22));
            painter.setPen(offset == 0 ? Theme::text : std::abs(offset) == 1 ? Theme::secondary : Theme::placeholder);
            const QRect place(0, (height() - stepHeight) / 2 + offset * stepHeight - 1, width(), stepHeight);
            // At 23 of 24 the five rows read 21, 22, 23, 00, 01.
            painter.drawText(place, Qt::AlignCenter, QString::asprintf("%02d", wrapped(value + offset)));
        }
    }
    // The base class would ignore the press, and the release would then go to another widget.
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()))
            turnTo(value + qRound((event->position().y() - height() / 2.0) / stepHeight));
    }
    void wheelEvent(QWheelEvent *event) override
    {
        // Small deltas add up until they make a step. Three of 50 give 150: one step, with 30 left
        // over.
        wheelRest_ += event->angleDelta().y();
        turnTo(value - wheelRest_ / QWheelEvent::DefaultDeltasPerStep);
        wheelRest_ %= QWheelEvent::DefaultDeltasPerStep;
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
            turnTo(value + (event->key() == Qt::Key_Up ? -1 : 1));
        else
            event->ignore();
    }

private:
    // The remainder of a negative number is negative in C++, so for 24 hours -1 becomes -1 + 24 =
    // 23.
    int wrapped(int number) const { return (number % count_ + count_) % count_; }
    void turnTo(int number)
    {
        if (std::exchange(value, wrapped(number)) == wrapped(number))
            return;
        update();
        if (picker_->onChanged)
            picker_->onChanged(picker_->time());
    }

    TimePicker *picker_;
    int count_;
    int dragStart_ = 0;
    int wheelRest_ = 0;
};

TimePicker::TimePicker(QWidget *parent)
    : QWidget(parent), hours_(new Wheel(this, "时", 24)), minutes_(new Wheel(this, "分", 60))
{
    resize(Theme::windowWidth, 5 * stepHeight + 20);
}

QTime TimePicker::time() const
{
    return {hours_->value, minutes_->value};
}

void TimePicker::setTime(QTime time)
{
    // An invalid QTime gives -1 for both parts, which becomes 0. Writing the values directly
    // bypasses turnTo and so onChanged.
    hours_->value = std::max(time.hour(), 0);
    minutes_->value = std::max(time.minute(), 0);
    update();
}

void TimePicker::resizeEvent(QResizeEvent *)
{
    hours_->setGeometry(width() / 2 - wheelWidth, 0, wheelWidth, height());
    minutes_->setGeometry(width() / 2, 0, wheelWidth, height());
}

void TimePicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::row);
    const QRect band(Theme::inset, (height() - stepHeight) / 2, width() - 2 * Theme::inset, stepHeight);
    fillRounded(painter, band, 8, Theme::page);
    painter.setFont(Theme::font(22));
    painter.drawText(band.translated(0, -3), Qt::AlignCenter, ":");
}
