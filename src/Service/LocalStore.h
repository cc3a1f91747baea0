#pragma once

#include <QString>
#include <functional>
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

/// Begins the check of the whole file, on a thread of its own, and runs `tellDamage` once when the check or any
/// statement finds the file damaged in this run, at once if one has.
void checkLocalStore(std::function<void()> tellDamage);
