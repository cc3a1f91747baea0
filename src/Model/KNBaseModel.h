#pragma once

#include <QString>
#include <optional>

/// What every stored record carries.
struct KNBaseModel {
    /// The row id; absent until the record has been stored or read back.
    std::optional<qint64> id;
    /// The identity that owns the row.
    QString dataOwner;
    /// Milliseconds since 1970, as decimal text.
    QString updateTime;
};
