#include "support/EntryHold.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <linux/hw_breakpoint.h>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

#ifndef TRAP_PERF
constexpr int TRAP_PERF = 6;
#endif

/// What the signal handler may read: plain atomics, one slot a held thread.
struct Slot {
    std::atomic<long> nanos{0};
    std::atomic<pid_t> thread{0};
    std::atomic<int> entries{0};
};
Slot heldThreads[4];
std::atomic<int> holds{0};
struct sigaction before {};

void onTrap(int signal, siginfo_t *info, void *context)
{
    const auto thread = pid_t(syscall(SYS_gettid));
    Slot *const slot = info->si_code != TRAP_PERF
                           ? nullptr
                           : std::ranges::find_if(heldThreads, [&](const Slot &each) { return each.thread == thread; });
    if (!slot || slot == std::end(heldThreads)) {
        // Not ours: as if the holds were not there.
        if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction)
            return before.sa_sigaction(signal, info, context);
        if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN)
            return before.sa_handler(signal);
        return;
    }
    slot->entries.fetch_add(1);
    const long nanos = slot->nanos;
    timespec left{.tv_sec = nanos / 1'000'000'000, .tv_nsec = nanos % 1'000'000'000};
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
    }
}

} // namespace

EntryHold::EntryHold(const char *library, const char *symbol, std::chrono::milliseconds hold, pid_t thread)
{
    library_ = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    void *const address = library_ ? dlsym(library_, symbol) : nullptr;
    if (!address) {
        failure_ = QString("no %1 in %2: %3").arg(symbol, library, dlerror());
        return;
    }
    if (thread == 0)
        thread = pid_t(syscall(SYS_gettid));
    const auto free = std::ranges::find_if(heldThreads, [](const Slot &each) { return each.thread == 0; });
    if (free == std::end(heldThreads)) {
        failure_ = "too many holds at once";
        return;
    }
    slot_ = int(free - std::begin(heldThreads));
    free->nanos = long(std::chrono::nanoseconds(hold).count());
    free->entries = 0;
    free->thread = thread;
    if (holds++ == 0) {
        struct sigaction action {};
        action.sa_sigaction = onTrap;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTRAP, &action, &before);
    }

    perf_event_attr breakpoint{};
    breakpoint.type = PERF_TYPE_BREAKPOINT;
    breakpoint.size = sizeof breakpoint;
    breakpoint.bp_type = HW_BREAKPOINT_X;
    breakpoint.bp_addr = reinterpret_cast<quintptr>(address);
    breakpoint.bp_len = sizeof(long);
    breakpoint.sample_period = 1;
    breakpoint.exclude_kernel = 1;
    breakpoint.exclude_hv = 1;
    // A signal to the thread that entered, right there; the kernel requires such an event to end with an exec.
    breakpoint.sigtrap = 1;
    breakpoint.remove_on_exec = 1;
    // That thread alone, on any processor.
    event_ = int(syscall(SYS_perf_event_open, &breakpoint, thread, -1, -1, PERF_FLAG_FD_CLOEXEC));
    if (event_ < 0)
        failure_ = QString("the kernel sets no breakpoint: %1").arg(std::strerror(errno));
}

EntryHold::~EntryHold()
{
    if (event_ >= 0)
        close(event_);
    if (slot_ >= 0) {
        heldThreads[slot_].thread = 0;
        if (--holds == 0)
            sigaction(SIGTRAP, &before, nullptr);
    }
    if (library_)
        dlclose(library_);
}

int EntryHold::entries() const
{
    return slot_ >= 0 ? heldThreads[slot_].entries.load() : 0;
}

pid_t EntryHold::threadNamed(const QString &name)
{
    for (const QString &thread : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + thread + "/comm");
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.toUtf8())
            return thread.toInt();
    }
    return 0;
}
