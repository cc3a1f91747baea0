#pragma once

#include "Platform/Root.h"
#include "Platform/Sql.h"

/// What the start found of the database file, before the connection opened it. A file that SQLite finds damaged, now
/// or in an earlier run, is kept beside with its log under a name that says when and why, and a new file is begun. A
/// file that cannot be used for a reason that may pass is left as it is.
struct StoreOpening {
    explicit StoreOpening(const QString &path);

    QString path;
    /// Where the damaged file has been put at this start.
    std::optional<QString> keptFile;
    /// Why the file cannot be read or written.
    std::optional<QString> problem;
};

/// The one connection to the local database. `Transaction transaction(Store::sharedInstance())` spans its tables.
struct Store : StoreOpening, Sql, Shared<Store> {
    Store();

    /// Reads the whole file once, on a worker thread, unless that has begun already. A check that finds damage counts
    /// as a statement that does.
    void startCheck();
    /// Runs `work` once the whole file has been checked and found sound, at once when it has been. Drops it when the
    /// file counts as damaged, or could not be checked: what waits for it must not rest on this file.
    void whenSound(std::function<void()> work);
    /// Runs once, when the file first counts as damaged in this run.
    std::function<void()> onDamaged;

private:
    enum class Check { NotBegun, Running, Sound, Failed };

    void checked(const SqlFileCheck &found);
    void damaged();

    Check check_ = Check::NotBegun;
    std::vector<std::function<void()>> waitingForSound_;
};
