/*
 * Keeps the picker's trees as rows linked by parent id, with the selection and the open state
 * stored as flags on the rows. findNodes does the reading of whole nodes in bulk: callers give it
 * a condition, and nodeFromRow turns each match into a node or drops it. Members and groups share
 * the table and are told apart by datatype, '1' for members and '0' for groups. Statements on rows
 * are limited to the current data owner.
 */
#include "Dao/KNSelectNodeDao.h"

#include "Common/Time.h"

namespace {

// The order of the table's columns
enum Column { Id, NodeId, ParentId, Name, Type, DataType, Depth, Expand, Selected, DataOwner, UpdateTime };

// Expects two values, the owner and then the type. Groups are left out even when they are flagged
// as selected.
const std::string selectedMembers = "dataOwner=? AND type=? AND datatype='1' AND selected='true'";

// The SQL in this class compares with the literals 'true' and 'false', so these spellings must
// stay the same as there.
QString flagText(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// Ids and depths are kept in TEXT columns and have to be parsed. NULL is treated as empty text.
std::optional<qint64> numberIn(const SqlRow &row, int column)
{
    return parseInteger(row.text(column).value_or(QString()));
}

std::optional<KNSelectNode> nodeFromRow(const SqlRow &row)
{
    const auto nodeID = numberIn(row, NodeId), parentID = numberIn(row, ParentId), depth = numberIn(row, Depth);
    // A node without a usable id, parent or depth has no place in a tree, so the whole row is
    // refused.
    if (!nodeID || !parentID || !depth)
        return {};
    KNSelectNode node;
    node.id = row.integer(Id);
    node.nodeID = *nodeID;
    node.parentID = *parentID;
    node.depth = *depth;
    node.dataType = row.text(DataType).value_or(QString());
    // Only the exact text "true" counts as set. NULL or any other text reads as false.
    node.expand = row.text(Expand) == flagText(true);
    node.selected = row.text(Selected) == flagText(true);
    row.read(Name, node.name);
    row.read(Type, node.type);
    row.read(DataOwner, node.dataOwner);
    row.read(UpdateTime, node.updateTime);
    return node;
}

} // namespace

// Dropping the table discards the trees and the selection of every identity.
void KNSelectNodeDao::createTable()
{
    db().execute("drop table IF EXISTS selectpersonnode");
    db().execute("CREATE TABLE IF NOT EXISTS selectpersonnode (id INTEGER PRIMARY KEY AUTOINCREMENT ,nodeid TEXT, "
                 "parentid TEXT, name TEXT, type TEXT,datatype TEXT,depth TEXT,expand TEXT,selected TEXT, dataOwner "
                 "TEXT, updateTime TEXT)");
}

// The first index serves lookups of a node id in any tree, the second those of a whole tree or of
// one group's children.
void KNSelectNodeDao::createIndexes()
{
    db().execute("CREATE INDEX IF NOT EXISTS selectpersonnode_by_node ON selectpersonnode (dataOwner, nodeid, type)");
    db().execute("CREATE INDEX IF NOT EXISTS selectpersonnode_by_parent ON selectpersonnode (dataOwner, type, "
                 "parentid, nodeid)");
}

bool KNSelectNodeDao::saveNode(const KNSelectNode &node)
{
    const QString owner = getDataOwner();
    // nodeid and parentid are TEXT columns, so SQLite compares a bound number as text: 12 matches
    // '12'.
    const auto stored =
        db().scalar("SELECT id FROM selectpersonnode WHERE nodeid=? AND parentid=? AND type=? AND dataOwner=?",
                    {node.nodeID, node.parentID, node.type, owner});
    // A failed lookup must not pass for a missing row, or a second copy of the node could be
    // inserted. The INSERT names its columns in the order of the UPDATE's parameters, so one list
    // of ten values fits both.
    return stored.ok &&
           db().execute(stored.row ? "UPDATE selectpersonnode SET name=?, datatype=?, depth=?, expand=?, selected=?, "
                                     "updateTime=? WHERE nodeid=? AND parentid=? AND type=? AND dataOwner=?"
                                   : "INSERT INTO selectpersonnode (name, datatype, depth, expand, selected, "
                                     "updateTime, nodeid, parentid, type, dataOwner) VALUES (?,?,?,?,?,?,?,?,?,?)",
                        {node.name, node.dataType, node.depth, flagText(node.expand), flagText(node.selected),
                         currentTimeMillis(), node.nodeID, node.parentID, node.type, owner});
}

bool KNSelectNodeDao::deleteNodesOfType(const QString &type)
{
    return db().execute("DELETE FROM selectpersonnode WHERE type=? AND dataOwner=?", {type, getDataOwner()});
}

// Covers groups and members of all trees. IS NOT also catches NULL, which <> would miss, and rows
// that are already 'false' are not written again.
void KNSelectNodeDao::clearSelection()
{
    db().execute("UPDATE selectpersonnode SET selected='false' WHERE dataOwner=? AND selected IS NOT 'false'",
                 {getDataOwner()});
}

void KNSelectNodeDao::setSelected(const QString &nodeId, bool selected)
{
    db().execute("UPDATE selectpersonnode SET selected=? WHERE nodeid=? AND datatype='1' AND dataOwner=?",
                 {flagText(selected), nodeId, getDataOwner()});
}

void KNSelectNodeDao::setSelected(const QStringList &nodeIds)
{
    Transaction transaction(db());
    for (const QString &id : nodeIds)
        setSelected(id, true);
    transaction.commit();
}

// Works from the node downwards, and each recursive call opens its own Transaction while the
// caller's is still open, so Transaction has to allow nesting. For a member the depth is ignored,
// which changes all of their rows in this tree.
void KNSelectNodeDao::setSelectedWithChildren(const KNSelectNode &node, bool selected)
{
    const QString owner = getDataOwner();
    Transaction transaction(db());
    // A grade and a class are both groups, and only their depth tells equal ids apart.
    db().execute("UPDATE selectpersonnode SET selected=? WHERE dataOwner=? AND nodeid=? AND type=? AND datatype=? AND "
                 "(datatype='1' OR depth=?)",
                 {flagText(selected), owner, node.nodeID, node.type, node.dataType, node.depth});
    if (!node.isMember()) {
        // The depth keeps equal ids apart here too: for a grade 7 at depth 1, only rows with
        // parent 7 at depth 2 are taken, not the members of a class 7 at depth 3. As the depth
        // grows with each call, the recursion ends even if a group is its own parent.
        for (const KNSelectNode &child : findNodes("dataOwner=? AND type=? AND parentid=? AND depth=?",
                                                   {owner, node.type, node.nodeID, node.depth + 1}))
            setSelectedWithChildren(child, selected);
    }
    transaction.commit();
}

void KNSelectNodeDao::setExpand(const QString &type, const QString &nodeId, bool expand)
{
    db().execute("UPDATE selectpersonnode SET expand=? WHERE datatype='0' AND type=? AND nodeid=? AND dataOwner=?",
                 {flagText(expand), type, nodeId, getDataOwner()});
}

// The condition becomes part of the SQL and its values are bound in order. Rows that nodeFromRow
// refuses are skipped.
QList<KNSelectNode> KNSelectNodeDao::findNodes(const std::string &condition, const SqlValues &values)
{
    QList<KNSelectNode> nodes;
    const auto collect = [&](const SqlRow &row) {
        if (auto node = nodeFromRow(row))
            nodes << std::move(*node);
    };
    // Ordering the ids alone spares SQLite from sorting whole rows.
    const std::string query = "SELECT * FROM selectpersonnode WHERE id IN (SELECT id FROM selectpersonnode WHERE " +
                              condition + ") ORDER BY id";
    // If the query fails midway, the nodes collected so far are thrown away, so callers get no
    // partial tree.
    return db().forEach(query, values, collect) ? nodes : QList<KNSelectNode>();
}

std::optional<KNSelectNode> KNSelectNodeDao::findNode(qint64 id)
{
    // nodeFromRow returns an optional itself, so the result is nested. value_or flattens it, and a
    // missing row and an unreadable one both give nullopt.
    return db()
        .first("SELECT * FROM selectpersonnode WHERE id=? and dataOwner=?", {id, getDataOwner()}, nodeFromRow)
        .row.value_or(std::nullopt);
}

QList<KNSelectNode> KNSelectNodeDao::findNodesOfType(const QString &type)
{
    QList<KNSelectNode> nodes = findNodes("dataOwner=? AND type=?", {getDataOwner(), type});
    // An empty teachers' tree stays empty and gets no root, so callers can still test it with
    // isEmpty().
    if (type != SELECT_DATA_TYPE_1 || nodes.isEmpty())
        return nodes;
    KNSelectNode root;
    root.parentID = KNSelectNode::noParent;
    root.name = "所有教师";
    root.type = type;
    root.expand = true;
    // The root's flag is derived on each read. With three teachers directly below it, three
    // selected give true and two give false. With none there it is false, which is why the first
    // count is needed.
    root.selected = countTopLevelTeachers(true) > 0 && countTopLevelTeachers(false) == 0;
    root.dataOwner = getDataOwner();
    root.updateTime = QString::number(currentTimeMillis());
    nodes.prepend(root);
    return nodes;
}

bool KNSelectNodeDao::hasNodesOfType(const QString &type)
{
    return db()
        .scalar("SELECT id FROM selectpersonnode WHERE dataOwner=? AND type=?", {getDataOwner(), type})
        .row.has_value();
}

QList<KNSelectNode> KNSelectNodeDao::findSelectedNodes(const QString &type)
{
    return findNodes(selectedMembers, {getDataOwner(), type});
}

// Someone selected in two places of the tree appears here once, whereas findSelectedNodes returns
// both rows.
QSet<qint64> KNSelectNodeDao::findSelectedIds(const QString &type)
{
    QSet<qint64> ids;
    db().forEach("SELECT nodeid FROM selectpersonnode WHERE " + selectedMembers, {getDataOwner(), type},
                 [&](const SqlRow &row) {
                     if (const auto id = numberIn(row, 0))
                         ids << *id;
                 });
    return ids;
}

// A member who is not stored and one whose name is NULL both give an empty string.
QString KNSelectNodeDao::findMemberName(const QString &nodeId)
{
    return db()
        .first("SELECT name FROM selectpersonnode WHERE dataOwner=? AND nodeid=? AND datatype='1' ORDER BY id LIMIT 1",
               {getDataOwner(), nodeId}, [](const SqlRow &row) { return row.text(0).value_or(QString()); })
        .row.value_or(QString());
}

qint64 KNSelectNodeDao::countSelectedPersons(const QString &type)
{
    return db()
        .scalar("SELECT Count(DISTINCT nodeid) FROM selectpersonnode WHERE " + selectedMembers, {getDataOwner(), type})
        .row.value_or(0);
}

// Only teachers directly under the root, with parent '0', are counted. Those inside a group do not
// affect the root's flag.
qint64 KNSelectNodeDao::countTopLevelTeachers(bool selected)
{
    return db()
        .scalar("SELECT Count(*) FROM selectpersonnode WHERE dataOwner=? AND type=? AND datatype='1' AND selected=? "
                "AND parentid='0'",
                {getDataOwner(), SELECT_DATA_TYPE_1, flagText(selected)})
        .row.value_or(0);
}
