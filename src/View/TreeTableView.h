#pragma once

#include "Ui/TableView.h"
#include "View/TreeTableCellDelegate.h"

/// An indented outline. A click opens or closes a node; a row's switch passes its state down to what is below it,
/// and up to each parent whose children then agree. A group's switch shows on or off when all below it do.
class TreeTableView : private TableSource, public TableView {
public:
    using Node = TreeTableViewNode;

    explicit TreeTableView(QWidget *parent = nullptr) : TableView(parent, this) {}

    /// Replaces the tree. The nodes whose `expand` is set become its rows.
    void initWithData(std::vector<Node> nodes, bool supportSelect);
    const std::vector<Node> &data() const { return data_; }
    /// Gives each node the state that `isSelected` answers for it, without passing it on.
    void updateSelection(const std::function<bool(const Node &)> &isSelected);

    /// Not owned; may be null.
    TreeTableCellDelegate *treeTableCellDelegate = nullptr;

private:
    /// A node's id and depth.
    using Key = std::pair<qint64, qint64>;

    int numberOfRows(int) override { return int(tempData_.size()); }
    int heightForRow(IndexPath) override { return 40; }
    TableCell *cellForRow(IndexPath path) override;
    void didSelectRow(IndexPath path) override;

    QList<Node *> childrenOf(const Node &node) const { return children_.value({node.nodeId, node.depth}); }
    /// A group whose nodes all show the same shows that too; any other node shows its own `selected`.
    void redraw();
    bool isOpen(int row) const;
    void removeAllNodesAtParentNode(int row);
    void updateSwitch(int row, bool on);
    void selectSubNodesAtParentNode(Node &node, bool on);
    void updateParentNodeWhereSameSelected(int row, bool on);

    std::vector<Node> data_;
    /// The rows.
    QList<Node *> tempData_;
    QHash<Key, QList<Node *>> children_;
    /// What the switch of each node of `data_` shows.
    std::vector<bool> shownOn_;
    bool isSupportSelect_ = false;
};
