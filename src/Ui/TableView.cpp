/*
 * Turns a TableSource into a scrolling list that keeps cells for little more than the rows in
 * view. Calls that report a change edit the cached heights or mark state as stale, then ask for a
 * layout. layoutContent does the rest: it sums heights into tops_, settles the offset, recycles
 * cells that have left and fills missing or stale ones. Section headers and rows share one
 * numbering of items, which indexes tops_; itemOf and pathOf convert between it and index paths.
 * The source must change its data before reporting it, because its counts are compared with the
 * cached ones.
 */
#include "Ui/TableView.h"

#include "Ui/IndexStrip.h"

namespace {

// isAncestorOf also holds for the cell itself, so the second test narrows this to a focused widget
// inside the cell.
bool holdsFocus(const QWidget *cell)
{
    return cell->isAncestorOf(cell->window()->focusWidget()) && !cell->hasFocus();
}

} // namespace

// The source is only stored here; its first questions come from layoutContent.
TableView::TableView(QWidget *parent, TableSource *source) : ScrollView(parent), source_(source)
{
    setNeedsLayout();
}

void TableView::reloadData()
{
    structureStale_ = true;
    // The cells stay with their paths, so that fillRow can offer each one back to its row.
    for (auto &[path, live] : live_)
        live.stale = true;
    setNeedsLayout();
}

void TableView::reloadRow(IndexPath path)
{
    if (structureStale_ || !contains(path) || !matchesSource())
        return reloadData();
    sections_[size_t(path.section)].rowHeights[size_t(path.row)] = firstHeight(path);
    if (const auto found = live_.find(path); found != live_.end())
        found->second.stale = true;
    topsStale_ = true;
    setNeedsLayout();
}

void TableView::insertRow(IndexPath path)
{
    splice({}, path);
}

void TableView::moveRow(IndexPath from, IndexPath to)
{
    splice(from, to);
}

// Repeats one change of the source in the cached heights and live cells. `to` counts rows as they
// stand after `from` is removed. Whatever does not add up falls back to reloadData, which has all
// heights read afresh, so a half-edited list may be left behind.
void TableView::splice(std::optional<IndexPath> from, std::optional<IndexPath> to)
{
    if (structureStale_ || (from && !contains(*from)))
        return reloadData();
    if (from) {
        auto &heights = sections_[size_t(from->section)].rowHeights;
        heights.erase(heights.begin() + from->row);
    }
    if (to) {
        if (size_t(to->section) >= sections_.size() ||
            size_t(to->row) > sections_[size_t(to->section)].rowHeights.size())
            return reloadData();
        auto &heights = sections_[size_t(to->section)].rowHeights;
        // A placeholder until the counts are known to match; only then is the source asked about
        // this row.
        heights.insert(heights.begin() + to->row, unmeasured);
    }
    if (!matchesSource())
        return reloadData();
    if (to)
        sections_[size_t(to->section)].rowHeights[size_t(to->row)] = firstHeight(*to);

    for (const auto &[former, live] : std::exchange(live_, {})) {
        IndexPath path = former;
        if (path == from) {
            if (to)
                live_.emplace(*to, Live{live.cell, true});
            else
                recycle(live.cell);
            continue;
        }
        // The removal comes before the insertion, as with the heights. Moving row 1 to 3 among
        // five rows turns 2 into 1 and 3 into 2, while 4 becomes 3 and then 4 again.
        path.row -= from && from->section == path.section && from->row < path.row;
        path.row += to && to->section == path.section && to->row <= path.row;
        live_.emplace(path, live);
    }
    topsStale_ = true;
    setNeedsLayout();
}

void TableView::scrollToRow(IndexPath path, Position position)
{
    stopScrolling();
    // Kept for the layout, because heights that decide the offset may not be measured yet.
    target_ = {path, position};
    setNeedsLayout();
}

TableCell *TableView::visibleCell(IndexPath path)
{
    layoutIfNeeded();
    const auto found = live_.find(path);
    return found == live_.end() ? nullptr : found->second.cell;
}

QList<IndexPath> TableView::visibleRows()
{
    layoutIfNeeded();
    QList<IndexPath> paths;
    for (const auto &[path, live] : live_) {
        // live_ may also hold a row that was scrolled away with the focus inside it.
        if (live.cell->geometry().intersects(rect()))
            paths << path;
    }
    return paths;
}

std::optional<IndexPath> TableView::indexPathOf(const QWidget *widget) const
{
    for (const auto &[path, live] : live_) {
        if (live.cell->isAncestorOf(widget))
            return path;
    }
    return {};
}

TableCell *TableView::takeReusable(const QString &key)
{
    TableCell *cell = nullptr;
    // The cell of the row being refilled goes first, and only once: a second request for the key
    // gets a pooled cell, or null, on which dequeue makes a new one.
    if (offered_ && offered_->reuseIdentifier_ == key)
        cell = std::exchange(offered_, nullptr);
    else if (QList<TableCell *> &unused = pool_[key]; !unused.isEmpty())
        cell = unused.takeLast();
    return cell;
}

void TableView::replace(QPointer<QWidget> &slot, QWidget *view)
{
    if (slot && slot != view) {
        slot->hide();
        slot->deleteLater();
    }
    slot = view;
    if (view) {
        adopt(view);
        view->installEventFilter(this);
    }
    setNeedsLayout();
}

void TableView::adopt(QWidget *view)
{
    if (view->parent() != viewport())
        view->setParent(viewport());
    view->show();
}

bool TableView::contains(IndexPath path) const
{
    // A negative index becomes a huge size_t and fails as well, so a header's path, with row -1,
    // is not contained.
    return size_t(path.section) < sections_.size() &&
           size_t(path.row) < sections_[size_t(path.section)].rowHeights.size();
}

// Compares counts only: a source that swaps one row for another still matches and has to report
// the change.
bool TableView::matchesSource() const
{
    if (size_t(source_->numberOfSections()) != sections_.size())
        return false;
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (size_t(source_->numberOfRows(int(i))) != sections_[i].rowHeights.size())
            return false;
    }
    return true;
}

int TableView::firstHeight(IndexPath path)
{
    return estimatedRowHeight_ > 0 ? unmeasured : std::max(0, source_->heightForRow(path));
}

void TableView::recycle(TableCell *cell)
{
    // Hiding the focus widget would pass the focus on to whatever comes next.
    if (cell->isAncestorOf(window()->focusWidget()))
        window()->setFocus();
    cell->hide();
    cell->pressed_ = false;
    source_->didEndDisplayingCell(cell);
    if (!cell->reuseIdentifier_.isEmpty())
        pool_[cell->reuseIdentifier_].append(cell);
}

void TableView::rebuildStructure()
{
    // Cleared before the source is asked, so that a reload requested while it answers is not lost.
    structureStale_ = false;
    topsStale_ = true;
    sections_.assign(size_t(source_->numberOfSections()), {});
    for (int i = 0; i < int(sections_.size()); ++i) {
        Section &section = sections_[size_t(i)];
        section.headerHeight = source_->heightForHeader(i);
        section.rowHeights.resize(size_t(source_->numberOfRows(i)));
        for (size_t row = 0; row < section.rowHeights.size(); ++row)
            section.rowHeights[row] = firstHeight({i, int(row)});
    }
    for (auto &[path, live] : live_)
        live.stale = true;

    const QStringList letters = source_->sectionIndexTitles();
    if (!index_ && !letters.isEmpty())
        index_ = new IndexStrip(
            this, [this](const QString &title, int at) { jumpToSection(source_->sectionForIndexTitle(title, at)); });
    if (index_)
        index_->setTitles(letters, indexColor_);
}

void TableView::jumpToSection(int section)
{
    layoutIfNeeded();
    if (size_t(section) < sections_.size())
        setContentOffset(tops_[size_t(sections_[size_t(section)].firstItem)]);
}

void TableView::updateTops()
{
    int y = header_ ? header_->height() : 0;
    // The exchange has to come first: topsStale_ starts out true, which keeps front() from being
    // called on an empty list. The second test notices a header view that has changed its height.
    if (std::exchange(topsStale_, false) || tops_.front() != y) {
        tops_.clear();
        for (Section &section : sections_) {
            section.firstItem = int(tops_.size());
            // Stores the old y and moves on. A header view of 100, a section header of 30 and two
            // rows of 44 give 100, 130, 174 and the end, 218.
            tops_.push_back(std::exchange(y, y + section.headerHeight));
            for (const int height : section.rowHeights)
                tops_.push_back(std::exchange(y, y + (height == unmeasured ? estimatedRowHeight_ : height)));
        }
        tops_.push_back(y);
    }
    contentHeight_ = tops_.back() + (footer_ ? footer_->height() : 0);
}

int TableView::itemAt(int y) const
{
    // The last item whose top is at or above y, so items of height 0 are passed over. With tops
    // 100, 130, 174 and 218, y = 140 gives 1, and y = 50 gives -1, raised to 0. From 218 on it is
    // the end mark, hence the callers' test of item + 1.
    return std::max(0, int(std::ranges::upper_bound(tops_, y) - tops_.begin()) - 1);
}

IndexPath TableView::pathOf(int item) const
{
    // With firstItem 4, item 4 gives row -1, which is headerRow, and item 6 gives row 1.
    const auto section = std::ranges::upper_bound(sections_, item, {}, &Section::firstItem) - 1;
    return {int(section - sections_.begin()), item - section->firstItem - 1};
}

QRect TableView::placeOf(int item) const
{
    return {0, tops_[size_t(item)] - offset_, width(), tops_[size_t(item) + 1] - tops_[size_t(item)]};
}

void TableView::applyTarget()
{
    if (!target_ || !contains(target_->first))
        return;
    const QRect row = placeOf(itemOf(target_->first));
    const int toTop = row.top(), toBottom = row.bottom() + 1 - height();
    switch (target_->second) {
    case Position::Top:
        offset_ += toTop;
        break;
    case Position::Middle:
        offset_ += (toTop + toBottom) / 2;
        break;
    case Position::Bottom:
        offset_ += toBottom;
        break;
    case Position::Nearest:
        // In a view 600 high, a row of 44 at 700 has toTop 700 and toBottom 144, so the offset
        // grows by 144. At -50 it moves by -50, and a row in full view gives 0. A row taller than
        // the view never has its top pushed out.
        offset_ += std::min(toTop, std::max(toBottom, 0));
    }
}

// Returns true if a height was filled in and the tops must be summed again. A measured row is not
// asked for again, so the loop in layoutContent runs out of work.
bool TableView::measureVisibleRows()
{
    // Rows above one that is already measured grow upwards, so that what the user is reading stays put.
    int growth = 0;
    bool anchored = false;
    for (int item = itemAt(offset_); item + 1 < int(tops_.size()) && tops_[size_t(item)] < offset_ + height(); ++item) {
        const IndexPath path = pathOf(item);
        if (path.row == headerRow)
            continue;
        int &rowHeight = sections_[size_t(path.section)].rowHeights[size_t(path.row)];
        if (rowHeight != unmeasured) {
            anchored = true;
            continue;
        }
        rowHeight = std::max(0, source_->heightForRow(path));
        topsStale_ = true;
        // An estimate of 44 that turns out as 60 pushes the rows below down by 16; adding 16 to
        // the offset cancels that.
        if (!anchored && !live_.contains(path))
            growth += rowHeight - estimatedRowHeight_;
    }
    if (anchored && offset_ > 0)
        offset_ += growth;
    return topsStale_;
}

void TableView::layoutContent()
{
    // The second test spares the source from being asked for a row that it has dropped without saying so.
    if (structureStale_ || !matchesSource())
        rebuildStructure();
    // Measuring moves the tops, which can shift the target and bring other rows into view, so all
    // steps repeat until a pass measures nothing.
    do {
        updateTops();
        applyTarget();
        settleOffset();
    } while (measureVisibleRows());
    target_.reset();

    const QRect visible = rect();
    std::erase_if(live_, [&](const auto &entry) {
        const auto &[path, live] = entry;
        const QRect place = contains(path) ? placeOf(itemOf(path)) : QRect();
        if (place.intersects(visible))
            return false;
        // Recycling would take the focus from an input that was merely scrolled away. Its cell is
        // kept and still moves with the rows.
        if (!place.isEmpty() && !live.stale && holdsFocus(live.cell)) {
            live.cell->setGeometry(place);
            return false;
        }
        recycle(live.cell);
        return true;
    });

    QList<IndexPath> filled;
    int titlesUsed = 0;
    for (int item = itemAt(offset_); item + 1 < int(tops_.size()) && tops_[size_t(item)] < offset_ + height(); ++item) {
        const IndexPath path = pathOf(item);
        if (placeOf(item).isEmpty() || !placeOf(item).intersects(visible))
            continue;
        if (path.row == headerRow) {
            placeHeader(path.section, item, titlesUsed);
            continue;
        }
        if (const auto found = live_.find(path); found == live_.end() || found->second.stale) {
            fillRow(path);
            filled << path;
        }
        placeRow(path, item);
    }
    for (Label *unused : titles_.sliced(titlesUsed))
        unused->hide();
    if (header_)
        header_->setGeometry(0, -offset_, width(), header_->height());
    if (footer_)
        footer_->setGeometry(0, tops_.back() - offset_, width(), footer_->height());
    if (index_)
        index_->place();
    for (const IndexPath path : std::as_const(filled)) {
        // An earlier call may have changed the table, and the remaining paths could then name
        // other rows.
        if (!structureStale_ && !topsStale_)
            source_->willDisplayRow(path);
    }
}

void TableView::fillRow(IndexPath path)
{
    const auto found = live_.find(path);
    TableCell *former = found == live_.end() ? nullptr : found->second.cell;
    offered_ = former;
    TableCell *cell = source_->cellForRow(path);
    offered_ = nullptr;
    if (former && former != cell)
        recycle(former);
    // A cell that the source keeps may have stood in another row.
    std::erase_if(live_, [cell](const auto &entry) { return entry.second.cell == cell; });
    live_[path] = {cell};

    if (!cell->select_) {
        // Set once per cell, so the row is looked up at each selection: the cell may have moved
        // since. The layout brings live_ up to date first, and a source whose counts no longer
        // match is not told.
        cell->select_ = [this, cell] {
            layoutIfNeeded();
            if (const auto row = indexPathOf(cell); row && matchesSource())
                source_->didSelectRow(*row);
        };
    }
    cell->setFocusPolicy(cell->highlights_ ? Qt::TabFocus : Qt::NoFocus);
    cell->setGeometry(placeOf(itemOf(path)));
    cell->layoutSubviews();
    if (cell->text_)
        cell->setAccessibleName(cell->text_->text());
    adopt(cell);
    cell->update();
}

void TableView::placeRow(IndexPath path, int item)
{
    TableCell *cell = live_.at(path).cell;
    cell->setGeometry(placeOf(item));
    // The last row of a section gets no separator.
    const bool separated = separators_ && contains({path.section, path.row + 1});
    if (std::exchange(cell->drawsSeparator_, separated) != separated)
        cell->update();
}

void TableView::placeHeader(int section, int item, int &titlesUsed)
{
    if (titlesUsed == titles_.size())
        titles_ << new Label(viewport(), {}, Theme::secondarySize, Theme::secondary);
    Label *title = titles_[titlesUsed++];
    const QRect place = placeOf(item);
    title->setText(source_->titleForHeader(section));
    // A low header shrinks its font: 12 high gives 8 pixels, while 30 stops at secondarySize.
    title->setFont(Theme::font(std::clamp(place.height() - 4, 1, Theme::secondarySize)));
    title->setGeometry(place.adjusted(Theme::inset, 0, -Theme::inset, 0));
    adopt(title);
}
