#pragma once

#include "Platform/Root.h"

#include <QObject>
#include <QThreadPool>
#include <functional>

/// Work for a later turn of the event loop, or for another thread. What is outstanding goes with the root.
class MainQueue : public Shared<MainQueue> {
public:
    ~MainQueue();

    /// Runs `work` on the main thread after the current event.
    static void post(std::function<void()> work);

    /// Runs `work` on a worker thread and hands its result to `done` on the main thread. `work` may touch nothing
    /// shared.
    template <class Work, class Done>
    static void runInBackground(Work work, Done done)
    {
        const auto result = std::make_shared<decltype(work())>();
        sharedInstance().start([result, work = std::move(work)] { *result = work(); },
                               [result, done = std::move(done)]() mutable { done(std::move(*result)); });
    }

    /// Runs `wait`, which blocks until another thread lets it go. On a worker thread, another worker takes up the
    /// queued work meanwhile.
    static void whileWaiting(const std::function<void()> &wait);

    int pendingCount() const { return pending_; }

private:
    /// Runs what is delivered to it.
    class Receiver : public QObject {
    protected:
        bool event(QEvent *event) override;
    };

    void start(std::function<void()> work, std::function<void()> done);
    void deliver(std::function<void()> work);

    Receiver receiver_;
    QThreadPool workers_;
    int pending_ = 0;
};
