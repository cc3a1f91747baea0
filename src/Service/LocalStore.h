#pragma once

#include <QString>
#include <optional>

/// The local database as this start found it.
struct LocalStoreState {
    /// Where a damaged file was kept beside at this start.
    std::optional<QString> keptFile;
    /// The store cannot be read or written for now.
    bool unusable = false;
};

/// Opens the local database before anything reads it, so that a damaged file is set aside first.
LocalStoreState openLocalStore();
