#pragma once

#include "Ui/Animation.h"
#include "Ui/Gestures.h"
#include "Ui/Theme.h"

#include <QPointer>

class RefreshHeader;

/// Scrolls vertically by wheel, drag and keys, and can be pulled down to refresh. It shows one content widget;
/// tables and grids replace that with their own `layoutContent`.
class ScrollView : public QWidget, public DragTarget, public KeyTarget {
public:
    explicit ScrollView(QWidget *parent = nullptr);

    /// Takes the widget over and keeps it at full width; its own height is the content's.
    void setContentWidget(QWidget *content);
    void setBackground(const QColor &color);
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

    /// How far the content has moved up; negative while it is pulled down.
    int contentOffset();
    int contentHeight();
    int maximumOffset() { return std::max(0, contentHeight() - height()); }
    /// Clamps `offset`. Does not call `onScrolled`.
    void setContentOffset(int offset);
    /// Goes to the end at the next layout, and stays there through resizes until something else scrolls.
    void scrollToBottom();

    /// Called when the user has scrolled, or tried to scroll past an end; never for a reload or a call from code.
    std::function<void()> onScrolled;

    /// An empty action removes pull-to-refresh.
    void setRefreshAction(std::function<void()> action);
    /// Shows the loading state and runs the action after the current event, even if a refresh is under way.
    void startRefreshing();
    void stopRefreshing();
    bool isRefreshing() const { return refreshing_; }

    /// Layout is put off until the current event is over; this does it now.
    void layoutIfNeeded();

    bool beginDrag(QPoint movement) override;
    void continueDrag(QPoint movement) override;
    void endDrag(QPointF velocity) override;
    bool handleKey(int key) override;

protected:
    void setNeedsLayout();
    /// Places the children for `offset_`. It sets `contentHeight_` and then calls `settleOffset`, again whenever
    /// measuring has changed the height.
    virtual void layoutContent();
    void settleOffset();
    /// Stops whatever motion is under way, before code places the content.
    void stopScrolling();
    /// The parent for the content, below the scroll indicator.
    QWidget *viewport() const { return viewport_; }

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void wheelEvent(QWheelEvent *event) override;

    int offset_ = 0;
    int contentHeight_ = 0;

private:
    int minimumOffset() const;
    void userScrolledBy(int distance);
    void glideBy(int distance, int millis);
    void releaseOverscroll();
    void placeDecorations();

    QWidget *viewport_;
    QWidget *indicator_;
    RefreshHeader *refreshHeader_ = nullptr;
    QPointer<QWidget> content_;
    QColor background_ = Theme::page;
    std::function<void()> refreshAction_;
    Animation glide_;
    Animation spring_;
    int glideRest_ = 0;
    int lastDragY_ = 0;
    /// How far a drag has gone past an end; the content follows by half of it.
    int overscroll_ = 0;
    bool dragging_ = false;
    bool refreshing_ = false;
    bool atBottom_ = false;
    bool scrollEnabled_ = true;
    bool needsLayout_ = false;
    bool layingOut_ = false;
};
