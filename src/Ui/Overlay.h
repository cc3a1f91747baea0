#pragma once

#include "Ui/Theme.h"

#include <QPointer>
#include <QWidget>
#include <functional>

/// Something drawn over the whole window that takes all input until it is dismissed. It belongs to the window, so it
/// outlives the screen that opened it.
class Overlay : public QWidget {
public:
    /// Closes the overlay, then runs `action`. Only the first call counts.
    void dismiss(const std::function<void()> &action = {});

protected:
    explicit Overlay(const QColor &backdrop = Theme::dimming);

    void open();
    /// Esc, or with `outside` a click beside the content.
    virtual void cancel(bool outside);

    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *) override {}
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QColor backdrop_;
    QPointer<QWidget> formerFocus_;
};
