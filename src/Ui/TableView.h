#pragma once

#include "Ui/ScrollView.h"
#include "Ui/TableSource.h"

#include <map>
#include <optional>
#include <typeinfo>

class IndexStrip;

/// A list in sections that keeps cells for its visible rows only. Cells are filled after the current event, so a
/// burst of changes costs one layout. No cell is ever destroyed before the table, and a reloaded row gets the cell
/// it had, which therefore keeps its focus.
class TableView : public ScrollView {
public:
    enum class Position { Top, Middle, Bottom, Nearest };

    TableView(QWidget *parent, TableSource *source);

    /// A used cell of this class and identifier, or a new `Cell(arguments...)`. Call it from `cellForRow`.
    template <class Cell = TableCell, class... Arguments>
    Cell *dequeue(const QString &identifier = {}, Arguments &&...arguments)
    {
        const QString key = QLatin1String(typeid(Cell).name()) + identifier;
        TableCell *cell = takeReusable(key);
        if (!cell) {
            cell = new Cell(std::forward<Arguments>(arguments)...);
            cell->reuseIdentifier_ = key;
        }
        return static_cast<Cell *>(cell);
    }

    void reloadData();
    /// These three follow a change that the source has already made. Other rows keep their cells and heights.
    void reloadRow(IndexPath path);
    void insertRow(IndexPath path);
    void moveRow(IndexPath from, IndexPath to);

    /// With an estimate, `heightForRow` is asked only for rows that come into view.
    void setEstimatedRowHeight(int height) { estimatedRowHeight_ = height; }
    /// Takes the view over; it scrolls with the rows, at its own height. The former one is deleted.
    void setHeaderView(QWidget *view) { replace(header_, view); }
    void setFooterView(QWidget *view) { replace(footer_, view); }
    void setSeparatorsVisible(bool visible) { separators_ = visible; }
    void setIndexColor(const QColor &color) { indexColor_ = color; }

    void scrollToRow(IndexPath path, Position position = Position::Nearest);
    /// Null unless the row is visible.
    TableCell *visibleCell(IndexPath path);
    QList<IndexPath> visibleRows();
    /// The row whose cell is, or holds, `widget`.
    std::optional<IndexPath> indexPathOf(const QWidget *widget) const;

protected:
    void layoutContent() override;

private:
    static constexpr int unmeasured = -1;
    static constexpr int headerRow = -1;

    struct Section {
        int headerHeight = 0;
        std::vector<int> rowHeights;
        /// The place of the section's header among all items.
        int firstItem = 0;
    };
    struct Live {
        TableCell *cell;
        bool stale = false;
    };

    TableCell *takeReusable(const QString &key);
    void replace(QPointer<QWidget> &slot, QWidget *view);
    void adopt(QWidget *view);
    bool contains(IndexPath path) const;
    bool matchesSource() const;
    int firstHeight(IndexPath path);
    void splice(std::optional<IndexPath> from, std::optional<IndexPath> to);
    void recycle(TableCell *cell);

    void rebuildStructure();
    void updateTops();
    int itemAt(int y) const;
    int itemOf(IndexPath path) const { return sections_[size_t(path.section)].firstItem + 1 + path.row; }
    IndexPath pathOf(int item) const;
    QRect placeOf(int item) const;
    void applyTarget();
    bool measureVisibleRows();
    void fillRow(IndexPath path);
    void placeRow(IndexPath path, int item);
    void placeHeader(int section, int item, int &titlesUsed);
    void jumpToSection(int section);

    TableSource *source_;
    std::vector<Section> sections_;
    /// The top of every header and row, and at the end the bottom of the last.
    std::vector<int> tops_;
    bool structureStale_ = true;
    bool topsStale_ = true;
    int estimatedRowHeight_ = 0;
    std::optional<std::pair<IndexPath, Position>> target_;

    std::map<IndexPath, Live> live_;
    QHash<QString, QList<TableCell *>> pool_;
    /// While a row is being refilled, the cell it had.
    TableCell *offered_ = nullptr;
    /// The section titles, used from the first on at each layout.
    QList<Label *> titles_;
    QPointer<QWidget> header_;
    QPointer<QWidget> footer_;
    IndexStrip *index_ = nullptr;
    QColor indexColor_ = Theme::secondary;
    bool separators_ = true;
};
