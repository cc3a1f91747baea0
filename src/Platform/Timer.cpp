/*
 * Runs an action once or repeatedly, on a real Qt timer or, when the shared clock is frozen,
 * through that clock's waiting list.
 */
#include "Platform/Timer.h"

#include "Platform/Clock.h"

Timer::~Timer()
{
    stop();
}

void Timer::start(int millis, std::function<void()> action)
{
    stop();
    action_ = std::move(action);
    interval_ = std::max(millis, 1);
    repeats_ = true;
    Clock &clock = Clock::sharedInstance();
    if (clock.frozen_) {
        frozenClock_ = &clock;
        due_ = clock.elapsed_ + millis;
        clock.waiting_.push_back(this);
    } else {
        real_.start(millis, Qt::PreciseTimer, this);
    }
}

void Timer::startOnce(int millis, std::function<void()> action)
{
    start(millis, std::move(action));
    repeats_ = false;
}

void Timer::stop()
{
    action_ = nullptr;
    real_.stop();
    if (frozenClock_)
        std::erase(static_cast<Clock *>(frozenClock_.data())->waiting_, this);
    frozenClock_.clear();
}

void Timer::fire()
{
    // The action may stop or destroy this timer, so a copy is run, and no member is touched after
    // it.
    const auto action = action_;
    if (repeats_)
        due_ += interval_;
    else
        stop();
    action();
}
