#pragma once

#include "View/TreeTableViewNode.h"

/// Told what the user does in a `TreeTableView`. Neither call may replace the tree.
class TreeTableCellDelegate {
public:
    /// Called before the node opens or closes.
    virtual void cellClick(const TreeTableViewNode &) {}
    /// Called once the state has been passed on.
    virtual void cellSwitchValueChanged(const TreeTableViewNode &, bool /*on*/) {}

protected:
    ~TreeTableCellDelegate() = default;
};
