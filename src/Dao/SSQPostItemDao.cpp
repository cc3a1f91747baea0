/*
 * Implements storage for records that belong to a circle post, driven by a Shape that names the
 * table, its CREATE statement and its columns with the matching record fields. The constructor
 * turns the Shape into ready SQL strings once, and the other methods only bind values to them.
 * Saving and reading walk the same column list, so its order must agree with the table's.
 */
#include "Dao/SSQPostItemDao.h"

#include "Common/Time.h"
#include "Model/KNSSQMessagePl.h"
#include "Model/KNSSQMessageZan.h"

template <class Record>
SSQPostItemDao<Record>::SSQPostItemDao(Shape shape) : KNBaseDao(shape.table, "0"), shape_(std::move(shape))
{
    // The first column is the key. It identifies a record together with the owner.
    const std::string table = shape_.table, key = shape_.columns.front().name;
    const std::string ofOwner = " WHERE dataOwner=? and ";
    // The values are bound in the order of the columns, then the owner and the time, in both statements.
    std::string names, placeholders, assignments;
    // For six columns the key is ?1, the others are ?2 to ?6, the owner is ?7 and the time is ?8.
    const size_t count = shape_.columns.size();
    for (size_t at = 0; at < count; ++at) {
        names += shape_.columns[at].name + std::string(",");
        placeholders += "?,";
        // The key is left out of the assignments because the WHERE clause already matches it.
        if (at > 0)
            assignments += shape_.columns[at].name + ("=?" + std::to_string(at + 1)) + ", ";
    }
    update_ = "UPDATE " + table + " SET " + assignments + "updateTime=?" + std::to_string(count + 2) + " WHERE " + key +
              "=?1 and dataOwner=?" + std::to_string(count + 1);
    insert_ = "INSERT INTO " + table + " (" + names + "dataOwner,updateTime) VALUES (" + placeholders + "?,?)";
    findByKey_ = "SELECT * FROM " + table + ofOwner + key + "=? ORDER BY id DESC";
    findOfPost_ = "SELECT * FROM " + table + ofOwner + "ssqmsgid=? ORDER BY id";
    deleteByKey_ = "DELETE FROM " + table + ofOwner + key + "=?";
    deleteOfPost_ = "DELETE FROM " + table + ofOwner + "ssqmsgid=?";
}

// Dropping the table discards the stored records of every identity.
template <class Record>
void SSQPostItemDao<Record>::createTable()
{
    db().execute("drop table IF EXISTS " + std::string(shape_.table));
    db().execute(shape_.create);
}

template <class Record>
void SSQPostItemDao<Record>::createIndexes()
{
    const std::string table = shape_.table;
    db().execute("CREATE INDEX IF NOT EXISTS " + std::string(shape_.keyIndex) + " ON " + table + " (dataOwner, " +
                 shape_.columns.front().name + ")");
    db().execute("CREATE INDEX IF NOT EXISTS " + table + "_by_post ON " + table + " (dataOwner, ssqmsgid)");
}

template <class Record>
void SSQPostItemDao<Record>::save(const Record &record)
{
    SqlValues values;
    // The fields are member pointers of different types, so visit picks the right one to read from
    // the record.
    for (const Column &column : shape_.columns)
        std::visit([&](auto field) { values.emplace_back(record.*field); }, column.field);
    values.emplace_back(getDataOwner());
    values.emplace_back(currentTimeMillis());
    updateOrInsert(update_, insert_, values);
}

// Should a key be stored twice, the row added last is returned.
template <class Record>
Record SSQPostItemDao<Record>::find(qint64 key)
{
    return db()
        .first(findByKey_, {getDataOwner(), key}, [this](const SqlRow &row) { return fromRow(row); })
        .row.value_or(Record());
}

template <class Record>
QList<Record> SSQPostItemDao<Record>::findOfPost(qint64 ssqMsgId)
{
    return db().all(findOfPost_, {getDataOwner(), ssqMsgId}, [this](const SqlRow &row) { return fromRow(row); });
}

template <class Record>
void SSQPostItemDao<Record>::deleteOfPost(qint64 ssqMsgId)
{
    db().execute(deleteOfPost_, {getDataOwner(), ssqMsgId});
}

template <class Record>
void SSQPostItemDao<Record>::deleteByKey(qint64 key)
{
    db().execute(deleteByKey_, {getDataOwner(), key});
}

template <class Record>
Record SSQPostItemDao<Record>::fromRow(const SqlRow &row) const
{
    Record record;
    record.id = row.integer(0);
    // Column 0 of the table is the row id, which the Shape does not list, so listed column 0 is
    // read from position 1.
    for (size_t at = 0; at < shape_.columns.size(); ++at)
        std::visit([&](auto field) { row.read(int(at + 1), record.*field); }, shape_.columns[at].field);
    return record;
}

// The template bodies are in this source file, so each record type must be instantiated here, or
// its DAO will not link.
template class SSQPostItemDao<KNSSQMessagePl>;
template class SSQPostItemDao<KNSSQMessageZan>;
