#pragma once

#include "Ui/Theme.h"

#include <QWidget>

/// A plate of one colour, to hold other widgets or to serve as a line.
class Panel : public QWidget {
public:
    explicit Panel(QWidget *parent = nullptr, const QColor &color = Theme::row, int radius = 0);

    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor color_;
    int radius_;
};
