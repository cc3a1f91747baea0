#pragma once

#include "Dao/Store.h"

/// The root of the data-access classes: the connection, the version rule and the last-update stamps.
class KNBaseDao {
public:
    struct TableInfo {
        QString name;
        QString version;
    };
    struct Stamp {
        QString version;
        /// Milliseconds since 1970, as decimal text.
        QString time;
    };

    virtual ~KNBaseDao() = default;

    /// Runs `createTable` when the stored version is missing or differs, then `createIndexes`.
    void init();

    /// The selected identity's id, or "-1". Read afresh at every call.
    static QString getDataOwner();

    const TableInfo &tableInfo() const { return table_; }
    bool setTableVersion(const QString &name, const QString &version);
    std::optional<TableInfo> getTableVersion(const QString &name);
    /// The question that `init` answers for itself, for a table class that wants to ask it; false when the version
    /// cannot be read: a table is never rebuilt on a guess.
    bool isTableVersionChanged(const QString &name, const QString &version);
    bool tableExists(const QString &name);

    bool saveLastUpdateInfo(const QString &objName, const QString &version);
    std::optional<Stamp> getLastUpdateInfo(const QString &objName);

protected:
    KNBaseDao(QString tableName, QString tableVersion);

    /// Creates or migrates the table. Runs in one transaction with the writing of the version row, so a failed
    /// statement undoes both.
    virtual void createTable() {}
    /// Runs at every start, so it must say IF NOT EXISTS.
    virtual void createIndexes() {}

    /// The connection, with this table ready.
    Sql &db();
    /// Runs `insert` when `update` has matched no row. Both take the same values. True when one of them wrote.
    bool updateOrInsert(std::string_view update, std::string_view insert, const SqlValues &values);

private:
    SqlLookup<TableInfo> findVersion(const QString &name);

    Store &store_ = Store::sharedInstance();
    TableInfo table_;
    std::optional<int> readyAtRollbackCount_;
    bool preparing_ = false;
};
