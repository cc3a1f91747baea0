#pragma once

#include "Platform/Image.h"
#include "Ui/Overlay.h"

/// A small dark menu that points at a widget: a column below it, or a row above it.
class PopMenu : public Overlay {
public:
    struct Item {
        QString title;
        std::function<void()> action;
        Image image;
    };

    static PopMenu *show(const QWidget *anchor, const QList<Item> &items, Qt::Orientation orientation = Qt::Vertical);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PopMenu() : Overlay(Theme::clear) {}

    QPolygon arrow_;
};
