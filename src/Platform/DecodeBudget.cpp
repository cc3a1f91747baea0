/*
 * Counts the bytes held by running decodes and makes worker threads queue for room. A share takes
 * a numbered turn, waits until it is served and fits, and gives its bytes back when destroyed. One
 * mutex guards the count and the turns.
 */
#include "Platform/DecodeBudget.h"

#include "Platform/MainQueue.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace {

struct Budget {
    std::mutex lock;
    std::condition_variable changed;
    qint64 held = 0;
    /// Turns, in the order in which the decodes came; `serving` is the first that waits.
    quint64 nextTurn = 0;
    quint64 serving = 0;
};

Budget &budget()
{
    static Budget shared;
    return shared;
}

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

// The clamped cost is kept, so the destructor subtracts exactly what was added.
DecodeBudget::Share::Share(qint64 cost) : cost_(std::clamp<qint64>(cost, 0, bound))
{
    Budget &shared = budget();
    std::unique_lock lock(shared.lock);
    if (onMainThread()) {
        shared.held += cost_;
        return;
    }
    const quint64 turn = shared.nextTurn++;
    // With 500 MB held, a cost of 300 MB waits, and later turns wait behind it even if they are
    // small.
    const auto fits = [&] { return shared.serving == turn && (shared.held == 0 || shared.held + cost_ <= bound); };
    if (!fits()) {
        // The wait below locks the same mutex, which would deadlock if it were still held here.
        lock.unlock();
        // A worker of the shared pool that waits lets another take its place meanwhile.
        MainQueue::whileWaiting([&] {
            std::unique_lock waiting(shared.lock);
            shared.changed.wait(waiting, fits);
        });
        lock.lock();
    }
    shared.held += cost_;
    ++shared.serving;
    // Wakes all, since the condition cannot single out the thread whose turn is next.
    shared.changed.notify_all();
}

DecodeBudget::Share::~Share()
{
    Budget &shared = budget();
    const std::lock_guard lock(shared.lock);
    shared.held -= cost_;
    shared.changed.notify_all();
}

qint64 DecodeBudget::held()
{
    Budget &shared = budget();
    const std::lock_guard lock(shared.lock);
    return shared.held;
}
