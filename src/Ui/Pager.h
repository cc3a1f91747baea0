#pragma once

#include "Ui/Animation.h"
#include "Ui/Gestures.h"

#include <map>

/// Pages side by side, turned by drag, wheel and arrow keys. Only the current page and its neighbours exist.
class Pager : public QWidget, public DragTarget, public KeyTarget {
public:
    using QWidget::QWidget;

    /// The pager owns what `makePage` returns, and deletes it once it is no longer near.
    void setPages(int count, std::function<QWidget *(int index)> makePage, int current = 0);
    /// The room that shows between two pages while they slide.
    void setPageGap(int gap) { gap_ = gap; }
    int count() const { return count_; }
    int currentPage() const { return current_; }
    /// Null unless the page is near.
    QWidget *page(int index) const;
    /// Clamps `index`; calls `onPageChanged` when that is another page.
    void turnTo(int index);

    std::function<void(int index)> onPageChanged;

    bool beginDrag(QPoint movement) override;
    void continueDrag(QPoint movement) override;
    void endDrag(QPointF velocity) override;
    bool handleKey(int key) override;

protected:
    void resizeEvent(QResizeEvent *) override { setPosition(current_); }
    void wheelEvent(QWheelEvent *event) override;

private:
    void setPosition(double position);

    std::function<QWidget *(int)> makePage_;
    std::map<int, QWidget *> pages_;
    int count_ = 0;
    int current_ = 0;
    int gap_ = 0;
    int wheelRest_ = 0;
    double position_ = 0;
    Animation slide_;
};
