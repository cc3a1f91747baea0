#pragma once

#include <QString>
#include <optional>

/// SQLite's default file system for this process, with two differences: while it counts, every write and every sync of
/// a watched file is a numbered event, and the event that `failAt` names fails, once; and while a `ReadOnlyHold` lasts,
/// every read of a watched file through a connection that may only read waits for it to end. A failed write writes
/// nothing. Only one may exist at a time; it must come before, and outlive, every connection opened under it.
class FaultyStorage {
public:
    /// Made by `holdReadOnlyReads`. Must end before the root goes, which waits for its worker threads: declared after
    /// the app, it ends first even when a test stops early.
    class ReadOnlyHold {
    public:
        ~ReadOnlyHold() { release(); }
        ReadOnlyHold(const ReadOnlyHold &) = delete;
        ReadOnlyHold &operator=(const ReadOnlyHold &) = delete;

        /// Lets the reads that wait go on, and holds no more.
        void release();

    private:
        friend class FaultyStorage;
        ReadOnlyHold();
    };

    enum class Event { Write, Sync };
    enum class Failure { IoError, DiskFull };
    struct Fired {
        int number;
        Event event;
        QString file;
    };

    /// Watches the files whose names hold `name`: a database file's name is in those of its log and its journal.
    explicit FaultyStorage(const QString &name);
    ~FaultyStorage();
    FaultyStorage(const FaultyStorage &) = delete;
    FaultyStorage &operator=(const FaultyStorage &) = delete;

    /// Numbers events from 1 again, and fails none.
    void count();
    /// Numbers events from 1 again, and fails the one numbered `number` as the failure says.
    void failAt(int number, Failure failure);
    /// Stops counting.
    void stop();

    /// How many events there were since counting began.
    int events() const;
    /// The event that failed, once it has.
    std::optional<Fired> fired() const;

    /// Holds reads through connections that may only read, on whatever thread they come, from now on.
    [[nodiscard]] ReadOnlyHold holdReadOnlyReads();
    /// How many reads wait on a hold now. Each keeps a thread, and the work that it was doing, from going on.
    static int waitingReads();
};
