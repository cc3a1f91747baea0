/*
 * Keeps a tree as a flat list of nodes, an index from parent to children and the list of those
 * nodes that are rows now. Clicks add or remove rows, while switches change the nodes' `selected`
 * state. `redraw` then works out from the children what each switch shows and reloads the table.
 * Rows and index hold pointers into `data_`, so that vector may only be replaced together with
 * both, as `initWithData` does.
 */
#include "View/TreeTableView.h"

#include "Ui/Switch.h"

#include <numeric>

namespace {

constexpr int indentationWidth = 30;
/// What a parent's arrow takes; a leaf leaves it free, so that the names of one level line up.
constexpr int arrowRoom = 32;
constexpr int deepestSelectable = 2;

} // namespace

void TreeTableView::initWithData(std::vector<Node> nodes, bool supportSelect)
{
    data_ = std::move(nodes);
    isSupportSelect_ = supportSelect;
    tempData_.clear();
    children_.clear();
    for (Node &node : data_) {
        // Filed under the parent's key: a node at depth 1 with parent 5 goes under {5, 0}, which
        // is what `childrenOf` looks up for node 5 at depth 0.
        children_[{node.parentId, node.depth - 1}] << &node;
        if (node.expand)
            tempData_ << &node;
    }
    redraw();
}

void TreeTableView::updateSelection(const std::function<bool(const Node &)> &isSelected)
{
    for (Node &node : data_)
        node.selected = isSelected(node);
    redraw();
}

void TreeTableView::redraw()
{
    // A node's children may stand anywhere below it in the list, so the deepest are judged first.
    std::vector<size_t> deepestFirst(data_.size());
    std::iota(deepestFirst.begin(), deepestFirst.end(), 0);
    std::ranges::stable_sort(deepestFirst, std::greater(), [this](size_t index) { return data_[index].depth; });
    shownOn_.assign(data_.size(), false);
    // The pointer's distance from the start of `data_` is the node's index, so only nodes of that
    // vector may be passed.
    const auto isShownOn = [this](const Node *node) { return shownOn_[size_t(node - data_.data())]; };
    for (const size_t index : deepestFirst) {
        const QList<Node *> children = childrenOf(data_[index]);
        const bool allOn = std::ranges::all_of(children, isShownOn);
        const bool allOff = std::ranges::none_of(children, isShownOn);
        // Both hold for no children, and neither for mixed ones.
        shownOn_[index] = allOn == allOff ? data_[index].selected : allOn;
    }
    reloadData();
}

TableCell *TreeTableView::cellForRow(IndexPath path)
{
    const Node &node = *tempData_[path.row];
    TableCell *cell = dequeue("node_cell_id");
    const bool isLeaf = childrenOf(node).isEmpty();
    cell->setIndentation(int(node.depth) * indentationWidth + (isLeaf ? arrowRoom : 0));
    cell->textLabel()->setText(node.name);
    cell->imageView()->setImage(isLeaf ? Image() : Image::named(isOpen(path.row) ? "tree_open" : "tree_closed"));
    if (!isSupportSelect_) {
        cell->setAccessoryView(nullptr);
        return cell;
    }
    // A reused cell may bring its switch along. The switch remembers the cell and looks up the row
    // when flipped, since the cell may show another row by then.
    auto *toggle = static_cast<Switch *>(cell->accessoryView());
    if (!toggle) {
        toggle = new Switch;
        toggle->onChanged = [this, cell](bool on) {
            layoutIfNeeded();
            if (const auto row = indexPathOf(cell))
                updateSwitch(row->row, on);
        };
        cell->setAccessoryView(toggle);
    }
    toggle->setAccessibleName("选择" + node.name);
    toggle->setOn(shownOn_[size_t(&node - data_.data())]);
    return cell;
}

bool TreeTableView::isOpen(int row) const
{
    // No flag is kept for this: a node is open when the next row lies deeper.
    return row + 1 < tempData_.size() && tempData_[row + 1]->depth > tempData_[row]->depth;
}

void TreeTableView::didSelectRow(IndexPath path)
{
    const Node &node = *tempData_[path.row];
    if (treeTableCellDelegate)
        treeTableCellDelegate->cellClick(node);
    if (isOpen(path.row)) {
        removeAllNodesAtParentNode(path.row);
    } else {
        const QList<Node *> children = childrenOf(node);
        for (Node *child : children)
            child->expand = true;
        // Only the direct children become rows, right below their parent. For a leaf the list
        // stays as it was.
        tempData_ = tempData_.first(path.row + 1) + children + tempData_.sliced(path.row + 1);
    }
    reloadData();
}

void TreeTableView::removeAllNodesAtParentNode(int row)
{
    // The subtree is the run of deeper rows that follows: with depths 1, 2, 3, 1, closing row 0
    // stops at row 3 and removes two rows.
    qsizetype end = row + 1;
    for (; end < tempData_.size() && tempData_[end]->depth > tempData_[row]->depth; ++end)
        tempData_[end]->expand = false;
    tempData_.remove(row + 1, end - row - 1);
}

void TreeTableView::updateSwitch(int row, bool on)
{
    Node &node = *tempData_[row];
    // Downwards first, then upwards, because the parents are judged by their children's new state.
    selectSubNodesAtParentNode(node, on);
    updateParentNodeWhereSameSelected(row, on);
    redraw();
    if (treeTableCellDelegate)
        treeTableCellDelegate->cellSwitchValueChanged(node, on);
}

void TreeTableView::selectSubNodesAtParentNode(Node &node, bool on)
{
    // Depths 0 to 2 take the state; a deeper node keeps its own, and nothing below it is visited.
    if (node.depth > deepestSelectable)
        return;
    node.selected = on;
    for (Node *child : childrenOf(node))
        selectSubNodesAtParentNode(*child, on);
}

void TreeTableView::updateParentNodeWhereSameSelected(int row, bool on)
{
    // By rows, not by ids: of a person's several parents only the one they were switched under is meant.
    for (const Node *child = tempData_[row]; row-- > 0;) {
        Node *above = tempData_[row];
        // Rows that are not the parent, such as siblings and their subtrees, are passed over on
        // the way up.
        if (above->nodeId != child->parentId || above->depth != child->depth - 1)
            continue;
        // The first parent with a child that disagrees ends the climb. It keeps its former
        // `selected`, which `redraw` shows for a mixed group.
        if (std::ranges::any_of(childrenOf(*above), [on](const Node *sibling) { return sibling->selected != on; }))
            return;
        above->selected = on;
        child = above;
    }
}
