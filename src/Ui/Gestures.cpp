/*
 * Turns raw mouse events into tap, double tap and long press callbacks. Each function hangs an
 * event filter on the widget as its child, so the two go together. The filter sees events before
 * the widget does, and decides from the button, the remembered press and the mouse position
 * whether to run the action.
 */
#include "Ui/Gestures.h"

#include <QMouseEvent>

namespace {

class Recogniser : public QObject {
public:
    Recogniser(QWidget *widget, Qt::MouseButton button, QEvent::Type firesOn, std::function<void()> action)
        : QObject(widget), button_(button), firesOn_(firesOn), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // Qt sends press, release, double click, release for two fast clicks, so counting the
        // double click as a press lets the second click fire a tap too.
        const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (!down && type != QEvent::MouseButtonRelease)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *widget = static_cast<QWidget *>(watched);
        if (mouse->button() != button_ || !widget->isEnabled())
            return false;
        const bool wasPressed = std::exchange(pressed_, down);
        const bool fires =
            type == firesOn_ && (down || wasPressed) && widget->rect().contains(mouse->position().toPoint());
        if (fires)
            action_();
        // A recogniser that fires on release swallows the press as well; the double click one lets
        // single presses through.
        return fires || firesOn_ == QEvent::MouseButtonRelease;
    }

private:
    Qt::MouseButton button_;
    QEvent::Type firesOn_;
    std::function<void()> action_;
    bool pressed_ = false;
};

} // namespace

void onTap(QWidget *widget, std::function<void()> action)
{
    widget->setCursor(Qt::PointingHandCursor);
    new Recogniser(widget, Qt::LeftButton, QEvent::MouseButtonRelease, std::move(action));
}

void onDoubleTap(QWidget *widget, std::function<void()> action)
{
    new Recogniser(widget, Qt::LeftButton, QEvent::MouseButtonDblClick, std::move(action));
}

void onLongPress(QWidget *widget, std::function<void()> action)
{
    new Recogniser(widget, Qt::RightButton, QEvent::MouseButtonRelease, std::move(action));
}
