#pragma once

#include <QString>
#include <chrono>
#include <sys/types.h>

/// Holds a thread for `hold` each time it enters a function, as a debugger's breakpoint that sleeps would, so that a
/// race which the function's caller loses once in a while is lost nearly every time. Other threads run on meanwhile.
/// A processor's breakpoint through the kernel, so the function needs no debug symbols. A few at once, each on a
/// thread of its own.
class EntryHold {
public:
    /// `symbol` is a mangled name that `library` exports; the library is loaded if it is not yet. `thread` is one of
    /// this process's, the calling one by default.
    EntryHold(const char *library, const char *symbol, std::chrono::milliseconds hold, pid_t thread = 0);
    ~EntryHold();
    EntryHold(const EntryHold &) = delete;
    EntryHold &operator=(const EntryHold &) = delete;

    /// Why the kernel sets no hold in this process, as a user, a container or a processor may have it, in one line that
    /// names what to change; empty where it sets them. A test that needs holds begins with
    /// `SKIP_WHERE_THE_KERNEL_SETS_NO_HOLD()`; a hold that fails where this is empty fails its test.
    static QString refusal();

    /// Why the hold could not be set, or empty when it is set.
    QString failure() const { return failure_; }
    /// How often the thread has been held.
    int entries() const;

    /// The first thread of this process with this name, or 0.
    static pid_t threadNamed(const QString &name);

private:
    void *library_ = nullptr;
    int slot_ = -1;
    int event_ = -1;
    QString failure_;
};

/// Skips the test, saying why, where the kernel sets no hold in this process.
#define SKIP_WHERE_THE_KERNEL_SETS_NO_HOLD()                                                                           \
    if (const QString why = EntryHold::refusal(); why.isEmpty()) {                                                     \
    } else                                                                                                             \
        GTEST_SKIP() << qPrintable(why)
