#pragma once

#include "Ui/Theme.h"

#include <QBasicTimer>
#include <QWidget>

/// An activity indicator, hidden until it is started. It costs nothing while it is not on screen.
class Spinner : public QWidget {
public:
    explicit Spinner(QWidget *parent = nullptr, const QColor &color = Theme::secondary, int side = 20);

    void startAnimating() { show(); }
    void stopAnimating() { hide(); }
    bool isAnimating() const { return !isHidden(); }
    /// In the middle of its parent, which calls this as it is resized.
    void centre() { move(parentWidget()->rect().center() - rect().center()); }

protected:
    void paintEvent(QPaintEvent *) override;
    void timerEvent(QTimerEvent *) override;

private:
    QColor color_;
    QBasicTimer nextFrame_;
    int angle_ = 0;
};
