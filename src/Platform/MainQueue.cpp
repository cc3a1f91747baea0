#include "Platform/MainQueue.h"

#include "Platform/HandOver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRunnable>

namespace {

/// The pool whose worker the thread is, if any.
thread_local QThreadPool *workerOf = nullptr;

/// Work for a worker thread.
class Job : public QRunnable {
public:
    explicit Job(std::function<void()> work) : work_(std::move(work)) { handOver(this); }
    ~Job() override { takeOver(this); }

    void run() override
    {
        takeOver(this);
        work_();
    }

private:
    std::function<void()> work_;
};

/// Work for the main thread. One that is still waiting when the queue goes is deleted there unrun.
class Delivery : public QEvent {
public:
    static inline const Type type = Type(registerEventType());

    explicit Delivery(std::function<void()> work) : QEvent(type), work_(std::move(work)) { handOver(this); }
    ~Delivery() override { takeOver(this); }

    void run() { work_(); }

private:
    std::function<void()> work_;
};

} // namespace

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
    workers_.start(new Job([this, work = std::move(work), done = std::move(done)]() mutable {
        workerOf = &workers_;
        work();
        workerOf = nullptr;
        deliver(std::move(done));
    }));
}

void MainQueue::whileWaiting(const std::function<void()> &wait)
{
    QThreadPool *pool = workerOf;
    if (pool)
        pool->releaseThread();
    wait();
    if (pool)
        pool->reserveThread();
}

void MainQueue::deliver(std::function<void()> work)
{
    QCoreApplication::postEvent(&receiver_, new Delivery([this, work = std::move(work)] {
        --pending_;
        work();
    }));
}

bool MainQueue::Receiver::event(QEvent *event)
{
    // Even its type was written on the giving thread.
    takeOver(event);
    if (event->type() != Delivery::type)
        return QObject::event(event);
    static_cast<Delivery *>(event)->run();
    return true;
}
