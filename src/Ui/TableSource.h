#pragma once

#include "Ui/TableCell.h"

#include <compare>

struct IndexPath {
    int section = 0;
    int row = 0;

    auto operator<=>(const IndexPath &) const = default;
};

/// What a table asks of whoever fills it. Only the counts and `cellForRow` have no default.
class TableSource {
public:
    virtual ~TableSource() = default;

    virtual int numberOfSections() { return 1; }
    virtual int numberOfRows(int section) = 0;
    /// A cell from `TableView::dequeue`, or one that the source keeps for this row; the table becomes its parent.
    virtual TableCell *cellForRow(IndexPath path) = 0;
    /// A row of height 0 is left out.
    virtual int heightForRow(IndexPath) { return Theme::rowHeight; }
    virtual void didSelectRow(IndexPath) {}
    /// After a row was filled and placed.
    virtual void willDisplayRow(IndexPath) {}
    /// The cell has left the visible rows.
    virtual void didEndDisplayingCell(TableCell *) {}

    virtual QString titleForHeader(int /*section*/) { return {}; }
    virtual int heightForHeader(int section) { return titleForHeader(section).isEmpty() ? 0 : 30; }

    /// The letters of the index strip; none for no strip.
    virtual QStringList sectionIndexTitles() { return {}; }
    virtual int sectionForIndexTitle(const QString & /*title*/, int index) { return index; }
};
