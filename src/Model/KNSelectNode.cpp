/*
 * Turns one item of an organisation list into a tree node. The tree's type and the kind of list
 * together decide whether the node is a root, how deep it stands and whether it can be picked.
 */
#include "Model/KNSelectNode.h"

#include "Platform/Log.h"

std::optional<KNSelectNode> KNSelectNode::initWithJson(const Json &json, const QString &type, QLatin1String itemType)
{
    static const QStringList flatTypes = {SELECT_DATA_TYPE_0, SELECT_DATA_TYPE_1, SELECT_DATA_TYPE_3,
                                          SELECT_DATA_TYPE_5, SELECT_DATA_TYPE_7};
    static const QString member = SELECT_NODE_TYPE_1;
    const bool inGroupList = itemType == SELECT_NODE_TYPE_0;
    const bool ofStudents = type == SELECT_DATA_TYPE_2, ofClasses = type == SELECT_DATA_TYPE_4 && inGroupList;
    const bool ofGradesAndClasses = inGroupList && (ofStudents || ofClasses);

    KNSelectNode node;
    node.type = type;
    // A type not handled here still yields a node, one that carries nothing but its type.
    if (!ofStudents && !ofClasses && !flatTypes.contains(type))
        return node;
    if (ofGradesAndClasses)
        Log::write("json.count:" + QString::number(json.elements().size()));

    const auto nodeID = json["selectValue"].integer();
    if (!nodeID)
        return {};
    node.nodeID = *nodeID;
    node.name = json["selectText"].text();

    const QString parent = json["parentValue"].text();
    const bool hasParent = !parent.isEmpty() && parent != u"0";
    // Groups of the flat types become roots even if they name a parent; the other two types keep
    // such a group below its parent.
    if (inGroupList && !(ofGradesAndClasses && hasParent)) {
        node.parentID = noParent;
        node.expand = true;
        return node;
    }
    // A teacher of no grade stands under the root of all teachers, whose id is 0.
    const auto parentID = type == SELECT_DATA_TYPE_1 && !hasParent ? 0 : parseInteger(parent);
    if (!parentID)
        return {};
    node.parentID = *parentID;
    node.depth = ofStudents && !inGroupList ? 2 : 1;
    // In a tree of classes, a group that has a parent is itself what gets picked.
    if (!inGroupList || ofClasses)
        node.dataType = member;
    return node;
}
