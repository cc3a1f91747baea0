#pragma once

#include "Dao/KNBaseDao.h"

#include <variant>

/// What hangs under a circle post, its comments or its likes: one row a server id and identity, each naming its post
/// in `ssqmsgid`. The table is dropped and made anew when its version changes.
template <class Record>
class SSQPostItemDao : public KNBaseDao {
public:
    /// Inserts, or updates every row of that server id.
    void save(const Record &record);
    /// The last stored of that server id; a blank record when there is none.
    Record find(qint64 key);
    /// In the order in which they were first stored.
    QList<Record> findOfPost(qint64 ssqMsgId);
    void deleteOfPost(qint64 ssqMsgId);
    void deleteByKey(qint64 key);

protected:
    struct Column {
        const char *name;
        std::variant<qint64 Record::*, QString Record::*> field;
    };
    struct Shape {
        const char *table;
        const char *create;
        /// The name of the index over the server id, as stored files have it.
        const char *keyIndex;
        /// The columns after the row id, in the order of the table, the server id first. `dataOwner` and
        /// `updateTime` follow them.
        std::vector<Column> columns;
    };

    explicit SSQPostItemDao(Shape shape);

    void createTable() override;
    void createIndexes() override;

    /// A row of "SELECT *". A column that is NULL or of another type leaves its field as a new record has it.
    Record fromRow(const SqlRow &row) const;

private:
    Shape shape_;
    std::string update_, insert_, findByKey_, findOfPost_, deleteByKey_, deleteOfPost_;
};
