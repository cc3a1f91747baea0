#pragma once

#include "Ui/Gestures.h"
#include "Ui/Label.h"

/// The letters at a table's right edge; a click or a drag along them jumps to a section.
class IndexStrip : public QWidget, public DragTarget {
public:
    IndexStrip(QWidget *parent, std::function<void(const QString &title, int index)> chosen);

    void setTitles(const QStringList &titles, const QColor &color);
    /// Takes its place at the right edge of its parent.
    void place();

    bool beginDrag(QPoint) override { return true; }
    void continueDrag(QPoint movement) override { chooseAt(pressY_ + movement.y()); }
    void endDrag(QPointF) override {}

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void chooseAt(int y);

    std::function<void(const QString &, int)> chosen_;
    QList<Label *> labels_;
    int pressY_ = 0;
};
