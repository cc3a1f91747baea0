#pragma once

#include <QWidget>
#include <functional>

/// A left click, which `widget` then keeps from its parents. A press that turns into a drag is no tap.
void onTap(QWidget *widget, std::function<void()> action);
void onDoubleTap(QWidget *widget, std::function<void()> action);
/// A right click.
void onLongPress(QWidget *widget, std::function<void()> action);

/// A widget that follows drags, also those that start on its children. The window offers a drag to the pressed
/// widget and then to each parent; the first to accept gets the rest, and the press is cancelled.
class DragTarget {
public:
    virtual ~DragTarget() = default;
    /// `movement` is how far the mouse has come since the press.
    virtual bool beginDrag(QPoint movement) = 0;
    virtual void continueDrag(QPoint movement) = 0;
    /// In pixels a second.
    virtual void endDrag(QPointF velocity) = 0;
};

/// A widget that is offered the keys that nothing with focus took, while its screen is in front.
class KeyTarget {
public:
    virtual ~KeyTarget() = default;
    virtual bool handleKey(int key) = 0;
};
