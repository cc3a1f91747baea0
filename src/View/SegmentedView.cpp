/*
 * Shows a row of buttons of which one is selected, and slides a panel under it. Both a click and a
 * caller's choice go through `setSelectedIndex`, which clamps the index and hands over to
 * `updateSelectedSegment`. That one moves the panel, at once or by animation, and ends in
 * `completeSelection`, which colours the titles and reports the value. New segments and resizes
 * take the same path without animation.
 */
#include "View/SegmentedView.h"

namespace {
constexpr int slideMillis = 300, mostCuts = 100;
}

SegmentedView::SegmentedView(QWidget *parent)
    : QWidget(parent), unSelectedBackgroundView(new Panel(this, Theme::clear)),
      selectedBackgroundView(new Panel(this, Theme::clear))
{
    setSegments({"Title 1", "Title 2"});
}

void SegmentedView::setSegments(const QList<SegmentTitleProvider> &segments)
{
    segments_ = segments;
    // The list is emptied first, so nothing here meets a button that is going away. Deletion waits
    // for the event loop because this may run inside a click of one of these buttons; until then
    // they are hidden.
    for (Button *former : std::exchange(segmentItems_, {})) {
        former->hide();
        former->deleteLater();
    }
    for (const SegmentTitleProvider &segment : segments) {
        auto *item = new Button(this, segment.segmentTitle,
                                [this, index = int(segmentItems_.size())] { setSelectedIndex(index); });
        connect(item, &Button::pressed, this, &SegmentedView::applyTitleAttributes);
        connect(item, &Button::released, this, &SegmentedView::applyTitleAttributes);
        item->show();
        segmentItems_ << item;
    }
    layoutSegmentItems();
    updateSelectedSegment(false);
}

void SegmentedView::setSegmentTitles(const QString &titles)
{
    QList<SegmentTitleProvider> segments;
    for (qsizetype start = 0, end = 0; start < titles.size(); start = end + 1) {
        // After 100 titles the rest of the text becomes one last title, commas included. Empty
        // pieces are skipped: "a,,b" gives the two segments "a" and "b".
        end = segments.size() < mostCuts ? titles.indexOf(',', start) : -1;
        if (end < 0)
            end = titles.size();
        if (end > start)
            segments << titles.sliced(start, end - start);
    }
    setSegments(segments);
}

void SegmentedView::setSelectedIndex(int index)
{
    // The lower bound is applied first, so with no segments the result is -1, which `hasSelection`
    // rejects.
    selectedIndex_ = std::min(std::max(index, 0), int(segments_.size()) - 1);
    updateSelectedSegment(animationEnabled && Theme::isAnimated());
}

void SegmentedView::setTitleAttributes(const TitleAttributes &attributes)
{
    attributes_ = attributes;
    applyTitleAttributes();
}

void SegmentedView::setSelectedBackgroundViewHeight(int height)
{
    selectedBackgroundViewHeight_ = height;
    layoutBackgroundViews();
}

void SegmentedView::resizeEvent(QResizeEvent *)
{
    layoutSegmentItems();
    updateSelectedSegment(false);
}

void SegmentedView::applyTitleAttributes()
{
    for (int i = 0; i < segmentItems_.size(); ++i) {
        Button *item = segmentItems_[i];
        const bool selected = i == selectedIndex_ && !sliding_.isActive();
        item->setFont(attributes_.titleFont);
        item->setAccessibleDescription(selected ? "已选中" : "");
        item->setTextColor(item->isDown() ? attributes_.highlightedTitleColor
                           : selected     ? attributes_.selectedTitleColor
                                          : attributes_.titleColor);
    }
}

void SegmentedView::layoutSegmentItems()
{
    const int count = int(segmentItems_.size());
    // Multiplying before dividing keeps rounding from adding up: at width 100, three segments
    // start at 0, 33 and 66. With no items the loop does not run, so nothing is divided by zero.
    for (int i = 0; i < count; ++i)
        segmentItems_[i]->setGeometry(width() * i / count, 0, width() / count, height());
}

void SegmentedView::layoutBackgroundViews()
{
    if (!hasSelection())
        return;
    const QRect item = segmentItems_[selectedIndex_]->geometry();
    const int strip = selectedBackgroundViewHeight_ > 0 ? selectedBackgroundViewHeight_ : height();
    selectedBackgroundView->setGeometry(item.x(), height() - strip, item.width(), strip);
    unSelectedBackgroundView->setGeometry(0, height() - strip, width(), strip);
}

void SegmentedView::updateSelectedSegment(bool animated)
{
    // Must be read before `layoutBackgroundViews`, which already puts the panel at its
    // destination.
    const int from = selectedBackgroundView->x();
    // A slide cut short here never completes, so only the latest selection is reported.
    slide_.stop();
    sliding_.stop();
    layoutBackgroundViews();
    if (!animated)
        return completeSelection();
    slide_.run(from, selectedBackgroundView->x(), slideMillis,
               [this](double x) { selectedBackgroundView->move(qRound(x), selectedBackgroundView->y()); });
    slide_.setEasingCurve(QEasingCurve::OutBack);
    sliding_.startOnce(slideMillis, [this] { completeSelection(); });
    // Comes after the timer's start, so that the former title loses its mark while the panel
    // moves.
    applyTitleAttributes();
}

void SegmentedView::completeSelection()
{
    applyTitleAttributes();
    // A handler that sets the segments again, or selects without animation, comes straight back
    // here and must have a way to stop.
    if (hasSelection() && onValueChanged)
        onValueChanged();
}
