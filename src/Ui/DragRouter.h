#pragma once

#include "Ui/Gestures.h"

#include <QPointer>

/// Watches a window's mouse and turns a press that moves into a drag for the nearest `DragTarget`. Text fields, and
/// widgets with the property "keepsDrags", keep their own.
class DragRouter : public QObject {
public:
    explicit DragRouter(QWidget *window) : window_(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void begin(QObject *handle, QPoint movement);
    DragTarget *target() const { return dynamic_cast<DragTarget *>(target_.data()); }

    QWidget *window_;
    QPointer<QWidget> pressed_;
    QPointer<QWidget> target_;
    QPoint origin_;
    QPoint last_;
    quint64 lastTime_ = 0;
    QPointF velocity_;
    bool dragging_ = false;
};
