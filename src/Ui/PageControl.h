#pragma once

#include "Ui/Theme.h"

#include <QWidget>

/// One dot a page.
class PageControl : public QWidget {
public:
    explicit PageControl(QWidget *parent = nullptr, const QColor &color = Theme::accent);

    void setPages(int count, int current);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor color_;
    int count_ = 0;
    int current_ = 0;
};
