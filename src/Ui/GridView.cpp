/*
 * Lays out equal items as a grid and keeps widgets only for the rows in view. layoutContent works
 * out the visible indices, moves widgets that fell out of that range to a pool, and takes new ones
 * from it. reloadData only marks live items stale, so filling waits for the next layout.
 */
#include "Ui/GridView.h"

GridView::GridView(QWidget *parent, const Metrics &metrics, std::function<QWidget *()> makeItem,
                   std::function<void(QWidget *, int)> fillItem)
    : ScrollView(parent), metrics_(metrics), makeItem_(std::move(makeItem)), fillItem_(std::move(fillItem))
{
}

void GridView::reloadData(int count)
{
    count_ = count;
    for (auto &[index, live] : live_)
        live.stale = true;
    setNeedsLayout();
}

int GridView::indexOf(const QWidget *widget) const
{
    for (const auto &[index, live] : live_) {
        if (live.item->isAncestorOf(widget))
            return index;
    }
    return -1;
}

int GridView::columns() const
{
    return std::max(1, (rect().marginsRemoved(metrics_.insets).width() + metrics_.spacing) /
                           (metrics_.itemSize.width() + metrics_.spacing));
}

QRect GridView::placeOf(int index) const
{
    const int room = rect().marginsRemoved(metrics_.insets).width(), column = index % columns();
    QSize size = metrics_.itemSize;
    // With 320 of room, items 90 wide and a spacing of 10 there are 330 / 100 = 3 columns, at 0,
    // 115 and 230. With fillsRows they start at 0, 110 and 220, each 100 wide.
    int x = columns() > 1 ? column * (room - size.width()) / (columns() - 1) : 0;
    if (metrics_.fillsRows) {
        const auto start = [&](int of) { return of * (room + metrics_.spacing) / columns(); };
        x = start(column);
        size.setWidth(start(column + 1) - metrics_.spacing - x);
    }
    return {QPoint(metrics_.insets.left() + x, metrics_.insets.top() + index / columns() * rowStep()), size};
}

QWidget *GridView::takeItem()
{
    if (!pool_.isEmpty())
        return pool_.takeLast();
    QWidget *item = makeItem_();
    item->setParent(viewport());
    // The widget serves many indices over time, so its index is looked up at the tap, after any
    // waiting layout.
    onTap(item, [this, item] {
        layoutIfNeeded();
        if (const int index = indexOf(item); index >= 0 && onSelected)
            onSelected(index);
    });
    return item;
}

void GridView::layoutContent()
{
    contentHeight_ = count_ ? placeOf(count_ - 1).bottom() + 1 + metrics_.insets.bottom() : 0;
    settleOffset();
    const int top = offset_ - metrics_.insets.top();
    // With rows 100 apart, 3 columns, top 240 and height 400, the range is 6 to 20, unless count_
    // ends it sooner.
    const int first = std::max(0, top / rowStep()) * columns();
    const int end = std::min(count_, ((top + height()) / rowStep() + 1) * columns());
    // Freed before the loop below, so the same pass can reuse them; a new entry starts stale and
    // is therefore filled.
    std::erase_if(live_, [&](const auto &entry) {
        if (entry.first >= first && entry.first < end)
            return false;
        entry.second.item->hide();
        pool_ << entry.second.item;
        return true;
    });
    for (int index = first; index < end; ++index) {
        Live &live = live_[index];
        if (!live.item)
            live.item = takeItem();
        live.item->setGeometry(placeOf(index).translated(0, -offset_));
        if (std::exchange(live.stale, false))
            fillItem_(live.item, index);
        live.item->show();
    }
}
