#pragma once

#include "Dao/KNBaseDao.h"

#include <QHash>

/// Stored records in memory, apart for each identity. A rollback empties it, since it may have undone any of them.
template <class Key, class Record>
class OwnerCache {
public:
    QHash<Key, Record> *operator->()
    {
        if (const int count = Store::sharedInstance().rollbackCount(); std::exchange(rollbackCount_, count) != count)
            byOwner_.clear();
        return &byOwner_[KNBaseDao::getDataOwner()];
    }

    std::optional<Record> find(const Key &key)
    {
        const QHash<Key, Record> &records = *operator->();
        const auto found = records.find(key);
        return found == records.end() ? std::nullopt : std::optional(*found);
    }

private:
    QHash<QString, QHash<Key, Record>> byOwner_;
    int rollbackCount_ = 0;
};
