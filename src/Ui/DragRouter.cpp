/*
 * Follows the left button through press, move and release. `eventFilter()` notes the widget under
 * the press, and once the pointer has gone far enough, `begin()` climbs from that widget through
 * its parents until one takes the drag. While a drag runs, moves are swallowed and passed to that
 * target, and the next left press or release ends it with the measured speed.
 */
#include "Ui/DragRouter.h"

#include <QMouseEvent>

namespace {
constexpr int threshold = 8;
// A mouse that has rested this long was put down, not flung.
constexpr quint64 restMillis = 80;
} // namespace

bool DragRouter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint position = mouse->position().toPoint();
    const quint64 elapsed = mouse->timestamp() - lastTime_;

    if (type == QEvent::MouseMove) {
        // The distance adds both axes: a move by (5, 3) makes 8 and is enough.
        if (!dragging_ && pressed_ && mouse->buttons() & Qt::LeftButton &&
            (position - origin_).manhattanLength() >= threshold)
            begin(watched, position - origin_);
        if (elapsed > 0) {
            // Smoothed pixels per second: 12 pixels in 16 ms are 750, which from zero gives 450.
            // `last_` advances only here, so movement at an unchanged timestamp counts in the next
            // step.
            velocity_ =
                0.4 * velocity_ + 0.6 * QPointF(position - std::exchange(last_, position)) * 1000 / double(elapsed);
            lastTime_ = mouse->timestamp();
        }
        if (dragging_ && target())
            target()->continueDrag(position - origin_);
        return dragging_;
    }
    if (mouse->button() != Qt::LeftButton)
        return dragging_;

    const bool wasDragging = std::exchange(dragging_, false);
    if (wasDragging && target())
        target()->endDrag(elapsed > restMillis ? QPointF() : velocity_);
    pressed_ = type == QEvent::MouseButtonPress ? window_->childAt(position) : nullptr;
    origin_ = last_ = position;
    lastTime_ = mouse->timestamp();
    velocity_ = {};
    return wasDragging && type == QEvent::MouseButtonRelease;
}

void DragRouter::begin(QObject *handle, QPoint movement)
{
    // Clearing `pressed_` gives each press one attempt: if nobody takes it, later moves start
    // nothing.
    for (QWidget *widget = std::exchange(pressed_, nullptr); widget; widget = widget->parentWidget()) {
        if (widget->inherits("QLineEdit") || widget->inherits("QTextEdit") || widget->property("keepsDrags").toBool())
            return;
        auto *candidate = dynamic_cast<DragTarget *>(widget);
        if (!candidate || !candidate->beginDrag(movement))
            continue;
        target_ = widget;
        // A release far outside ends the press without a click.
        const QPointF away(-10'000, -10'000);
        QMouseEvent release(QEvent::MouseButtonRelease, away, window_->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // Called directly, the event passes no event filters; through this one it would overwrite
        // `origin_` with the far point.
        handle->event(&release);
        dragging_ = true;
        return;
    }
}
