#pragma once

#include "Ui/Animation.h"

#include <QPixmap>
#include <QWidget>

/// Slides a picture of the stage as it was against the stage as it is. The change itself has already happened.
class Transition : public QWidget {
public:
    enum Kind { None, Push, Pop, Present, Dismiss, Fade };

    /// Covers `stage`, whose sibling it becomes.
    explicit Transition(QWidget *stage);

    /// Call before the stage changes.
    void begin(Kind kind);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override {}

private:
    QWidget *stage_;
    QPixmap before_;
    QPixmap after_;
    Kind kind_ = None;
    double progress_ = 0;
    Animation animation_;
};
