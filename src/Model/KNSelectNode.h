#pragma once

#include "Common/Codes.h"
#include "Model/KNBaseModel.h"
#include "Platform/Json.h"

/// One place in an organisation tree: a group, or a member that can be picked.
struct KNSelectNode : KNBaseModel {
    static constexpr qint64 noParent = -1;

    qint64 parentID = 0;
    qint64 nodeID = 0;
    QString name;
    qint64 depth = 0;
    /// Whether the node is a row when its tree is first shown.
    bool expand = false;
    bool selected = false;
    /// Which tree: a SELECT_DATA_TYPE.
    QString type;
    /// Which kind of node: a SELECT_NODE_TYPE.
    QString dataType = QStringLiteral("0");

    /// `itemType` says whether the item comes from a list of groups or of members. None when an id that the node
    /// needs is not an integer.
    static std::optional<KNSelectNode> initWithJson(const Json &json, const QString &type, QLatin1String itemType);

    bool isMember() const { return dataType == SELECT_NODE_TYPE_1; }
};
