#include "Platform/MainQueue.h"

MainQueue::~MainQueue()
{
    workers_.clear();
    workers_.waitForDone();
}

void MainQueue::post(std::function<void()> work)
{
    MainQueue &queue = sharedInstance();
    ++queue.pending_;
    queue.deliver(std::move(work));
}

void MainQueue::start(std::function<void()> work, std::function<void()> done)
{
    ++pending_;
    // `done` is moved on, so that what it holds is released on the main thread.
    workers_.start([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        deliver(std::move(done));
    });
}

void MainQueue::deliver(std::function<void()> work)
{
    auto run = [this, work = std::move(work)] {
        --pending_;
        work();
    };
    QMetaObject::invokeMethod(&receiver_, std::move(run), Qt::QueuedConnection);
}
