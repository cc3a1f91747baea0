/*
 * Puts a layer between SQLite and its default file system, so that a test can make a chosen write
 * or sync fail and can keep reads waiting. The constructor registers the layer as the default, and
 * `open` then wraps each file of the layer below in a `File` and settles whether it is watched.
 * Calls on the file arrive through `methods` and are passed down, but `write` and `sync` ask
 * `failureOf` first and `read` may stop in `waitWhileHeld`. The test's orders reach these
 * functions through the globals `plan` and `hold`, since SQLite calls them with no FaultyStorage
 * at hand.
 */
#include "support/FaultyStorage.h"

#include <condition_variable>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <sqlite3.h>

namespace {

/// What the one FaultyStorage of the process has been told, and what has happened since.
struct Plan {
    // Set exactly while a FaultyStorage exists: the constructor checks it for a second one, and
    // the forwarding functions call through it without a test.
    sqlite3_vfs *below = nullptr;
    QByteArray watched;
    bool counting = false;
    int events = 0;
    int failAt = 0;
    FaultyStorage::Failure failure = FaultyStorage::Failure::IoError;
    std::optional<FaultyStorage::Fired> fired;
};

Plan plan;

/// The reads that a ReadOnlyHold keeps waiting. Apart from the plan and under a lock of its own, as they come on worker
/// threads.
struct Hold {
    std::mutex mutex;
    std::condition_variable ended;
    bool holding = false;
    /// Counts the holds that have ended, so that a read wakes only when its own has.
    int ends = 0;
    int waiting = 0;
};

Hold hold;

void waitWhileHeld()
{
    std::unique_lock lock(hold.mutex);
    if (!hold.holding)
        return;
    ++hold.waiting;
    // The number of ended holds is copied under the lock as the wait begins. If it was 0, a
    // release makes it 1 and the read goes on, even when a new hold has begun before this thread
    // wakes; a test of `holding` would keep it waiting then.
    hold.ended.wait(lock, [ends = hold.ends] { return hold.ends != ends; });
}

/// A file opened through the layer: our methods first, then the file of the layer below, which SQLite sizes for us.
struct File {
    // Must stay the first member: SQLite knows the file by a pointer to this part, and `fileOf`
    // casts that pointer back to the whole.
    sqlite3_file base;
    sqlite3_file *below;
    bool watched;
    /// Whether its reads wait while a ReadOnlyHold lasts.
    bool holdable;
    // Lives in raw memory that SQLite allots and frees, so `open` constructs it in place and
    // `close` destroys it by hand.
    QString name;
};

File &fileOf(sqlite3_file *file)
{
    return *reinterpret_cast<File *>(file);
}

sqlite3_file *below(sqlite3_file *file)
{
    return fileOf(file).below;
}

/// Whether this write or sync is the one to fail, and with what code.
int failureOf(sqlite3_file *file, FaultyStorage::Event event)
{
    const File &opened = fileOf(file);
    // The order of the tests matters, as the number goes up only while counting and only for a
    // watched file. After `failAt(3, ...)` the first two events pass as 1 and 2, the third matches
    // and fails, and the fourth passes because 4 is no longer 3.
    if (!plan.counting || !opened.watched || ++plan.events != plan.failAt)
        return SQLITE_OK;
    plan.fired = {plan.events, event, opened.name};
    if (plan.failure == FaultyStorage::Failure::DiskFull)
        return SQLITE_FULL;
    return event == FaultyStorage::Event::Write ? SQLITE_IOERR_WRITE : SQLITE_IOERR_FSYNC;
}

int close(sqlite3_file *file)
{
    // The layer below closes first, while the wrapper is still whole; its result is kept across
    // the destruction of the name and returned.
    const int result = below(file)->pMethods->xClose(below(file));
    fileOf(file).name.~QString();
    return result;
}

int read(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    if (fileOf(file).holdable)
        waitWhileHeld();
    return below(file)->pMethods->xRead(below(file), buffer, amount, offset);
}

int write(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    // Returns before the layer below is called, so the file keeps its old content when the write
    // fails.
    if (const int failure = failureOf(file, FaultyStorage::Event::Write))
        return failure;
    return below(file)->pMethods->xWrite(below(file), buffer, amount, offset);
}

int truncate(sqlite3_file *file, sqlite3_int64 size)
{
    return below(file)->pMethods->xTruncate(below(file), size);
}

int sync(sqlite3_file *file, int flags)
{
    if (const int failure = failureOf(file, FaultyStorage::Event::Sync))
        return failure;
    return below(file)->pMethods->xSync(below(file), flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return below(file)->pMethods->xFileSize(below(file), size);
}

int lock(sqlite3_file *file, int level)
{
    return below(file)->pMethods->xLock(below(file), level);
}

int unlock(sqlite3_file *file, int level)
{
    return below(file)->pMethods->xUnlock(below(file), level);
}

int checkReservedLock(sqlite3_file *file, int *held)
{
    return below(file)->pMethods->xCheckReservedLock(below(file), held);
}

int fileControl(sqlite3_file *file, int operation, void *argument)
{
    return below(file)->pMethods->xFileControl(below(file), operation, argument);
}

int sectorSize(sqlite3_file *file)
{
    return below(file)->pMethods->xSectorSize(below(file));
}

int deviceCharacteristics(sqlite3_file *file)
{
    return below(file)->pMethods->xDeviceCharacteristics(below(file));
}

int shmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return below(file)->pMethods->xShmMap(below(file), region, size, extend, memory);
}

int shmLock(sqlite3_file *file, int offset, int count, int flags)
{
    return below(file)->pMethods->xShmLock(below(file), offset, count, flags);
}

void shmBarrier(sqlite3_file *file)
{
    below(file)->pMethods->xShmBarrier(below(file));
}

int shmUnmap(sqlite3_file *file, int deleteFlag)
{
    return below(file)->pMethods->xShmUnmap(below(file), deleteFlag);
}

int fetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pages)
{
    return below(file)->pMethods->xFetch(below(file), offset, amount, pages);
}

int unfetch(sqlite3_file *file, sqlite3_int64 offset, void *pages)
{
    return below(file)->pMethods->xUnfetch(below(file), offset, pages);
}

// Version 3 tells SQLite that the shared memory methods, which a write-ahead log uses, and the two
// page mapping methods at the end are present.
const sqlite3_io_methods methods = {.iVersion = 3,
                                    .xClose = close,
                                    .xRead = read,
                                    .xWrite = write,
                                    .xTruncate = truncate,
                                    .xSync = sync,
                                    .xFileSize = fileSize,
                                    .xLock = lock,
                                    .xUnlock = unlock,
                                    .xCheckReservedLock = checkReservedLock,
                                    .xFileControl = fileControl,
                                    .xSectorSize = sectorSize,
                                    .xDeviceCharacteristics = deviceCharacteristics,
                                    .xShmMap = shmMap,
                                    .xShmLock = shmLock,
                                    .xShmBarrier = shmBarrier,
                                    .xShmUnmap = shmUnmap,
                                    .xFetch = fetch,
                                    .xUnfetch = unfetch};

int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *opened = reinterpret_cast<File *>(file);
    // SQLite allots `szOsFile` bytes, which the constructor sets to the size of `File` plus what
    // the layer below asks for. If those were 64 and 120, the lower file would begin at byte 64 of
    // 184.
    opened->below = reinterpret_cast<sqlite3_file *>(opened + 1);
    opened->below->pMethods = nullptr;
    const int result = plan.below->xOpen(plan.below, name, opened->below, flags, outFlags);
    // The methods, not the result, tell whether there is a file to close: SQLite calls `xClose`
    // even after a failed open if they are set. So a failed open that set them below still gets
    // our methods, and `close` then passes the call down.
    if (!opened->below->pMethods) {
        file->pMethods = nullptr;
        return result;
    }
    new (&opened->name) QString(name ? QString::fromUtf8(name) : QString());
    // SQLite passes no name for a temporary file, which is therefore not watched. The match is on
    // any part of the path, so a watched `a.db` takes in `a.db-wal` as well.
    opened->watched = name && std::strstr(name, plan.watched.constData());
    // Goes by the flags of the open, so a connection that may write to the same file is never
    // held.
    opened->holdable = opened->watched && (flags & SQLITE_OPEN_READONLY);
    file->pMethods = &methods;
    return result;
}

int remove(sqlite3_vfs *, const char *name, int syncDirectory)
{
    return plan.below->xDelete(plan.below, name, syncDirectory);
}

int access(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return plan.below->xAccess(plan.below, name, flags, result);
}

int fullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return plan.below->xFullPathname(plan.below, name, size, out);
}

void *dlOpen(sqlite3_vfs *, const char *name)
{
    return plan.below->xDlOpen(plan.below, name);
}

void dlError(sqlite3_vfs *, int size, char *message)
{
    plan.below->xDlError(plan.below, size, message);
}

void (*dlSym(sqlite3_vfs *, void *library, const char *symbol))(void)
{
    return plan.below->xDlSym(plan.below, library, symbol);
}

void dlClose(sqlite3_vfs *, void *library)
{
    plan.below->xDlClose(plan.below, library);
}

int randomness(sqlite3_vfs *, int size, char *out)
{
    return plan.below->xRandomness(plan.below, size, out);
}

int sleep(sqlite3_vfs *, int micros)
{
    return plan.below->xSleep(plan.below, micros);
}

int currentTime(sqlite3_vfs *, double *now)
{
    return plan.below->xCurrentTime(plan.below, now);
}

int lastError(sqlite3_vfs *, int size, char *message)
{
    return plan.below->xGetLastError(plan.below, size, message);
}

int currentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return plan.below->xCurrentTimeInt64(plan.below, now);
}

// Static, since SQLite keeps the pointer it is given at registration and goes on using this very
// object.
sqlite3_vfs layer = {};

} // namespace

FaultyStorage::FaultyStorage(const QString &name)
{
    EXPECT_FALSE(plan.below) << "one FaultyStorage at a time";
    // The default is looked up before the layer is registered; afterwards the lookup would find
    // the layer itself, and each call would pass down to itself without end.
    plan = {.below = sqlite3_vfs_find(nullptr), .watched = name.toUtf8()};
    // Version 2: the layer below may have system calls to swap, but nobody here swaps them.
    layer = {.iVersion = 2,
             .szOsFile = int(sizeof(File)) + plan.below->szOsFile,
             .mxPathname = plan.below->mxPathname,
             .zName = "faulty",
             .xOpen = open,
             .xDelete = remove,
             .xAccess = access,
             .xFullPathname = fullPathname,
             .xDlOpen = dlOpen,
             .xDlError = dlError,
             .xDlSym = dlSym,
             .xDlClose = dlClose,
             .xRandomness = randomness,
             .xSleep = sleep,
             .xCurrentTime = currentTime,
             .xGetLastError = lastError,
             .xCurrentTimeInt64 = currentTimeInt64};
    // The 1 makes the layer the default, so connections that name no file system of their own go
    // through it.
    EXPECT_EQ(sqlite3_vfs_register(&layer, 1), SQLITE_OK);
}

FaultyStorage::~FaultyStorage()
{
    // Comes before the plan is cleared, because the layer's functions need `plan.below` for as
    // long as SQLite can find them.
    sqlite3_vfs_unregister(&layer);
    plan = {};
}

void FaultyStorage::count()
{
    // Numbers are raised before they are compared, so the first event is 1 and 0 matches none.
    failAt(0, Failure::IoError);
}

void FaultyStorage::failAt(int number, Failure failure)
{
    plan.counting = true;
    plan.events = 0;
    plan.failAt = number;
    plan.failure = failure;
    plan.fired.reset();
}

void FaultyStorage::stop()
{
    // Leaves the count and the failed event in place, so they can still be read after stopping.
    plan.counting = false;
}

int FaultyStorage::events() const
{
    return plan.events;
}

std::optional<FaultyStorage::Fired> FaultyStorage::fired() const
{
    return plan.fired;
}

FaultyStorage::ReadOnlyHold::ReadOnlyHold()
{
    const std::scoped_lock lock(hold.mutex);
    EXPECT_FALSE(hold.holding) << "one hold at a time";
    hold.holding = true;
}

void FaultyStorage::ReadOnlyHold::release()
{
    {
        const std::scoped_lock lock(hold.mutex);
        // Makes a second call harmless to the count: the destructor calls this again after an
        // explicit release, and finds nothing held.
        if (!hold.holding)
            return;
        hold.holding = false;
        ++hold.ends;
        // At once, so that no one sees the reads as still waiting while they go on.
        hold.waiting = 0;
    }
    // Wakes the reads after the lock is given up, since each must take it again before its wait
    // can return.
    hold.ended.notify_all();
}

FaultyStorage::ReadOnlyHold FaultyStorage::holdReadOnlyReads()
{
    // Built directly in the caller's variable, as a hold can be neither copied nor moved.
    return {};
}

int FaultyStorage::waitingReads()
{
    const std::scoped_lock lock(hold.mutex);
    return hold.waiting;
}
