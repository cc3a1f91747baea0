// Linked into every executable of a ThreadSanitizer build.

#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

/// What every process of the build passes over, also without TSAN_OPTIONS; that variable adds to these.
///
/// The runtime leaves alone the blocks of thread-local storage that the loader allocates for a library opened at run
/// time. Otherwise it clears its record of each new block, and when one lies 16 bytes past a page boundary it reads the
/// block's extent from the 16 bytes before it, where C libraries of long ago kept a header. This one allocates the
/// blocks with malloc, so those bytes belong to the block before. A pointer and a count there span the address space,
/// and the runtime dies as it cannot map their shadow ("failed to allocate ... (errno: 12)"), as it did now and then
/// when a thread first decoded a JPEG; a smaller range would clear its record of memory elsewhere, and a race in it.
/// malloc has already begun a new record of the block that it hands out.
extern "C" const char *__tsan_default_options()
{
    return "suppressions=" NORVED_TSAN_SUPPRESSIONS " second_deadlock_stack=1 intercept_tls_get_addr=0";
}

// Qt starts a process by clone(CLONE_VM | CLONE_VFORK): the child runs in the parent's memory until it executes its
// program. ThreadSanitizer's clone interceptor does its after-fork bookkeeping in that child, and so in the parent's
// memory: the parent then takes itself for a forked child, dies as it starts its next thread ("starting new threads
// after multi-threaded fork") or loses track of its locks. Such a clone goes to the C library unwatched instead; the
// child does nothing but execute another program.

extern "C" int clone(int (*function)(void *), void *stack, int flags, void *argument, ...)
{
    // What follows the argument only counts for some flags, and is passed on as it came.
    va_list rest;
    va_start(rest, argument);
    auto *parentTid = va_arg(rest, pid_t *);
    auto *tls = va_arg(rest, void *);
    auto *childTid = va_arg(rest, pid_t *);
    va_end(rest);

    using Clone = int (*)(int (*)(void *), void *, int, void *, ...);
    static const auto unwatched = reinterpret_cast<Clone>(dlsym(dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD), "clone"));
    static const auto watched = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    const bool sharesMemory = (flags & CLONE_VM) && !(flags & CLONE_THREAD);
    return (sharesMemory || !watched ? unwatched : watched)(function, stack, flags, argument, parentTid, tls, childTid);
}
