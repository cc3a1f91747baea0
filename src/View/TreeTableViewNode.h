#pragma once

#include <QString>

/// A node is another's child when its `parentId` is that one's `nodeId` and it lies one deeper. One id may stand
/// under several parents.
struct TreeTableViewNode {
    qint64 parentId = -1;
    qint64 nodeId = 0;
    QString name;
    qint64 depth = 0;
    /// Set while the node is a row.
    bool expand = false;
    bool selected = false;
    /// These two are carried for the table's owner.
    QString type;
    QString datatype;
};
