#include "support/EntryHold.h"

#include <QDir>
#include <QFile>
#include <QStringList>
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
    // Read to its end: the file gives its size as 0, so that it seems to end where it begins.
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith(name.toUtf8() + ':'))
                return QString::fromUtf8(line.sliced(name.size() + 1)).trimmed();
    return {};
}

/// Whether the process holds CAP_PERFMON or CAP_SYS_ADMIN, which pass over kernel.perf_event_paranoid.
bool mayMeasureAnything()
{
    constexpr int sysAdmin = 21, perfmon = 38;
    const quint64 effective = statusField("CapEff").toULongLong(nullptr, 16);
    return (effective >> sysAdmin & 1) || (effective >> perfmon & 1);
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
    // A filter may answer the call with any error, so where one is on it comes first; the kernel's own reasons for
    // that error follow.
    QStringList causes;
    if (const QString mode = statusField("Seccomp"); !mode.isEmpty() && mode != "0")
        causes << "a seccomp filter, such as a container's, is on this process and may refuse the call";
    switch (error) {
    case EACCES:
    case EPERM:
        // EACCES from the setting above 2 (as Debian's kernels ship it) or a security module.
        if (const QString paranoid = firstLineOf("/proc/sys/kernel/perf_event_paranoid");
            paranoid.toInt() > 2 && !mayMeasureAnything())
            causes << QString(
                          "kernel.perf_event_paranoid is %1, and a process without CAP_PERFMON needs it at 2 or less")
                          .arg(paranoid);
        else if (causes.isEmpty())
            causes << "a security module may refuse the call";
        break;
    case ENOSYS:
        causes << "this kernel has no perf events";
        break;
    case ENOENT:
        causes << "this kernel has no hardware breakpoints";
        break;
    case ENOSPC:
        causes << "the processor has no hardware breakpoint free";
        break;
    default:
        // Any other error is ours, and fails the hold that meets it.
        return {};
    }
    return QString("the kernel sets no hardware breakpoint in this process (perf_event_open: %1): %2")
        .arg(std::strerror(error), causes.join("; or "));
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
