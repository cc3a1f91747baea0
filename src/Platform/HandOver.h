#pragma once

#include <concepts>
#include <utility>

#ifdef __SANITIZE_THREAD__
#include <sanitizer/tsan_interface.h>
#endif

// Qt passes work, events and connections between threads under locks and counts of its own, which ThreadSanitizer
// does not see in a Qt that was not built for it. These tell it of such a hand-over: what one thread did before
// `handOver(token)` happened before what another does after `takeOver(token)`. Elsewhere they do nothing.

inline void handOver([[maybe_unused]] const void *token)
{
#ifdef __SANITIZE_THREAD__
    __tsan_release(const_cast<void *>(token));
#endif
}

inline void takeOver([[maybe_unused]] const void *token)
{
#ifdef __SANITIZE_THREAD__
    __tsan_acquire(const_cast<void *>(token));
#endif
}

/// A connection's functor that Qt may free on a thread of its own: the one that drops the connection's last reference.
template <class Functor>
class FreedAnywhere {
public:
    explicit FreedAnywhere(Functor functor) : functor_(std::move(functor)) { handOver(this); }
    FreedAnywhere(const FreedAnywhere &other) : functor_(other.functor_) { handOver(this); }
    FreedAnywhere(FreedAnywhere &&other) noexcept : functor_(std::move(other.functor_)) { handOver(this); }
    FreedAnywhere &operator=(const FreedAnywhere &) = delete;
    FreedAnywhere &operator=(FreedAnywhere &&) = delete;
    ~FreedAnywhere() { takeOver(this); }

    template <class... Arguments>
    requires std::invocable<Functor &, Arguments...>
    decltype(auto) operator()(Arguments &&...arguments)
    {
        // What the thread that made it wrote into it.
        takeOver(this);
        const Done done{this};
        return functor_(std::forward<Arguments>(arguments)...);
    }

private:
    struct Done {
        const void *token;
        ~Done() { handOver(token); }
    };

    Functor functor_;
};
