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

/// A breakpoint that signals `thread` each time it executes `address`, or -1 with errno set.
int openBreakpoint(const void *address, pid_t thread)
{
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
    return int(syscall(SYS_perf_event_open, &breakpoint, thread, -1, -1, PERF_FLAG_FD_CLOEXEC));
}

/// What the probe of `EntryHold::refusal` sets its breakpoint on; never executed.
alignas(long) const char unexecuted[sizeof(long)]{};

QString firstLineOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readLine()).trimmed() : "unreadable";
}

QString statusField(const QString &name)
{
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        while (!status.atEnd())
            if (const QString line = QString::fromUtf8(status.readLine()); line.startsWith(name + ":"))
                return line.mid(name.size() + 1).trimmed();
    return {};
}

} // namespace

QString EntryHold::refusal()
{
    const int event = openBreakpoint(unexecuted, pid_t(syscall(SYS_gettid)));
    if (event >= 0) {
        close(event);
        return {};
    }
    const int error = errno;
    const QString call = QString("perf_event_open: %1").arg(std::strerror(error));
    switch (error) {
    case EACCES:
    case EPERM:
        // EACCES from the setting above 2 (as Debian's kernels ship it) or a security module, EPERM from a seccomp
        // filter (as a container's default refuses the call).
        return QString("the kernel refuses this process a hardware breakpoint (%1): kernel.perf_event_paranoid is %2, "
                       "and a process without CAP_PERFMON needs it at 2 or less; %3")
            .arg(call, firstLineOf("/proc/sys/kernel/perf_event_paranoid"),
                 statusField("Seccomp") == "0"
                     ? "no seccomp filter is on this process"
                     : "a seccomp filter, such as a container's, is on this process and may refuse the call");
    case ENOSYS:
        return QString("this kernel has no perf events, or a seccomp filter such as a container's hides the call (%1)")
            .arg(call);
    case ENOENT:
        return QString("this kernel has no hardware breakpoints (%1)").arg(call);
    case ENOSPC:
        return QString("the processor has no hardware breakpoint free (%1)").arg(call);
    default:
        // Any other error is ours, and fails the hold that meets it.
        return {};
    }
}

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

    event_ = openBreakpoint(address, thread);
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
