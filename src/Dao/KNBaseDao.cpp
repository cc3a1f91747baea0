/*
 * Keeps one table ready for each subclass, and keeps version numbers and per-identity stamps in
 * last_update_info. Subclasses reach the connection through db(), which first runs init() when the
 * table is not known to be ready. init() calls createTable() and createIndexes(), which call db()
 * again, so preparing_ breaks the circle. Readiness is tied to the store's rollback count, because
 * a rollback can take a new table away.
 */
#include "Dao/KNBaseDao.h"

#include "Common/Codes.h"
#include "Common/Time.h"
#include "Platform/Defaults.h"

#include <QScopedValueRollback>

KNBaseDao::KNBaseDao(QString tableName, QString tableVersion) : table_{std::move(tableName), std::move(tableVersion)} {}

void KNBaseDao::init()
{
    const QScopedValueRollback preparing(preparing_, true);
    // Cleared first, so that an early return below leaves the table marked as not ready and the
    // next db() call tries again.
    readyAtRollbackCount_.reset();
    if (!store_.execute(
            "CREATE TABLE IF NOT EXISTS last_update_info (id INTEGER PRIMARY KEY AUTOINCREMENT, obj_name TEXT NOT "
            "NULL, version_no TEXT NOT NULL, dataOwner TEXT NOT NULL, last_update_time TEXT NOT NULL)"))
        return;
    // A failed lookup is kept apart from a missing row: a missing row leads to createTable(), a
    // failure ends here with the table untouched.
    const auto stored = findVersion(table_.name);
    if (!stored.ok)
        return;
    if (!stored.row || stored.row->version != table_.version) {
        Transaction transaction(store_);
        createTable();
        // Written after createTable(), which can therefore still read the old version with
        // getTableVersion() and choose a migration by it.
        setTableVersion(table_.name, table_.version);
        if (!transaction.commit())
            return;
    }
    // A subclass that keeps the empty createTable() may have no table to index.
    if (tableExists(table_.name))
        createIndexes();
    readyAtRollbackCount_ = store_.rollbackCount();
}

Sql &KNBaseDao::db()
{
    // The table may have been made inside somebody's transaction, and have gone with it.
    if (!preparing_ && readyAtRollbackCount_ != store_.rollbackCount())
        init();
    return store_;
}

QString KNBaseDao::getDataOwner()
{
    static const QString key = UD_IDENTITY_ID;
    return Defaults::text(key).value_or(QStringLiteral("-1"));
}

bool KNBaseDao::updateOrInsert(std::string_view update, std::string_view insert, const SqlValues &values)
{
    // The changed-row count must be read straight after the update. A failed update gives false
    // without trying the insert; an update that ran but matched 0 rows leads to it.
    return db().execute(update, values) && (store_.changes() > 0 || db().execute(insert, values));
}

bool KNBaseDao::setTableVersion(const QString &name, const QString &version)
{
    // A table's version belongs to no identity.
    return updateOrInsert("UPDATE last_update_info set version_no=?,last_update_time=? where obj_name=?",
                          "INSERT INTO last_update_info (version_no, last_update_time, obj_name, dataOwner) VALUES "
                          "(?, ?, ?, '')",
                          {version, currentTimeMillis(), name});
}

SqlLookup<KNBaseDao::TableInfo> KNBaseDao::findVersion(const QString &name)
{
    return db().first("SELECT obj_name, version_no FROM last_update_info where obj_name=?", {name},
                      [](const SqlRow &row) {
                          TableInfo info;
                          row.read(0, info.name);
                          row.read(1, info.version);
                          return info;
                      });
}

std::optional<KNBaseDao::TableInfo> KNBaseDao::getTableVersion(const QString &name)
{
    return findVersion(name).row;
}

bool KNBaseDao::isTableVersionChanged(const QString &name, const QString &version)
{
    const auto stored = findVersion(name);
    // With "1" stored, asking about "2" gives true and asking about "1" gives false; no stored row
    // gives true.
    return stored.ok && (!stored.row || stored.row->version != version);
}

bool KNBaseDao::tableExists(const QString &name)
{
    // A failed count is read as 0, so false can also mean that the question could not be answered.
    return db().scalar("SELECT Count(*) FROM sqlite_master WHERE type='table' and name=?", {name}).row.value_or(0) != 0;
}

bool KNBaseDao::saveLastUpdateInfo(const QString &objName, const QString &version)
{
    return updateOrInsert(
        "UPDATE last_update_info set version_no=?,last_update_time=? where obj_name=? and dataOwner=?",
        "INSERT INTO last_update_info (version_no, last_update_time, obj_name, dataOwner) VALUES (?, ?, ?, ?)",
        {version, currentTimeMillis(), objName, getDataOwner()});
}

std::optional<KNBaseDao::Stamp> KNBaseDao::getLastUpdateInfo(const QString &objName)
{
    const auto read = [](const SqlRow &row) -> std::optional<Stamp> {
        const auto version = row.text(0), time = row.text(1);
        return version && time ? std::optional(Stamp{*version, *time}) : std::nullopt;
    };
    // The reader's optional sits inside the lookup's own. Flattening them makes a failure, a
    // missing row and a NULL column all come out as nullopt.
    return db()
        .first("SELECT version_no, last_update_time FROM last_update_info where obj_name=? and dataOwner=?",
               {objName, getDataOwner()}, read)
        .row.value_or(std::nullopt);
}
