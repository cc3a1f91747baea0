#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNSelectNode.h"

#include <QSet>

/// The person picker's trees, and with them its selection. A person has one row for each place where they stand.
class KNSelectNodeDao : public KNBaseDao, public Shared<KNSelectNodeDao> {
public:
    KNSelectNodeDao() : KNBaseDao("selectpersonnode", "1") {}

    /// Inserts or updates by id, parent and tree.
    bool saveNode(const KNSelectNode &node);
    bool deleteNodesOfType(const QString &type);

    void clearSelection();
    /// Changes the member's rows in every tree, and no group.
    void setSelected(const QString &nodeId, bool selected);
    /// Selects each of these members, all in one transaction.
    void setSelected(const QStringList &nodeIds);
    /// Within the node's tree and never upwards: a group takes all that is below it along, and a member changes
    /// wherever they stand. A group and a member may share an id without affecting each other.
    void setSelectedWithChildren(const KNSelectNode &node, bool selected);
    /// For keeping a group open between visits; changes groups only. The picker keeps it in memory for now.
    void setExpand(const QString &type, const QString &nodeId, bool expand);

    /// One stored node by its row; the picker reads whole trees instead.
    std::optional<KNSelectNode> findNode(qint64 id);
    /// In the order of saving. The teachers' tree starts with the root of all teachers, which is never stored.
    QList<KNSelectNode> findNodesOfType(const QString &type);
    bool hasNodesOfType(const QString &type);
    /// The selected members, once for each place.
    QList<KNSelectNode> findSelectedNodes(const QString &type);
    QSet<qint64> findSelectedIds(const QString &type);
    /// The name of the member in the first tree that stored them; empty when none has.
    QString findMemberName(const QString &nodeId);
    /// Each member counts once.
    qint64 countSelectedPersons(const QString &type);

protected:
    void createTable() override;
    void createIndexes() override;

private:
    QList<KNSelectNode> findNodes(const std::string &condition, const SqlValues &values);
    qint64 countTopLevelTeachers(bool selected);
};
