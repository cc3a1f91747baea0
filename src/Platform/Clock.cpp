/*
 * Supplies the time, real or frozen, and fires waiting timers in order of their due times as a
 * frozen clock is advanced.
 */
#include "Platform/Clock.h"

#include "Platform/Timer.h"

#include <algorithm>

qint64 Clock::nowMillis()
{
    const Clock &clock = sharedInstance();
    return clock.frozen_ ? clock.frozenAt_ + clock.elapsed_ : QDateTime::currentMSecsSinceEpoch();
}

QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMillis());
}

void Clock::after(int millis, QObject *receiver, std::function<void()> action)
{
    auto *timer = new Timer(receiver);
    timer->startOnce(millis, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
}

void Clock::freeze(const QDateTime &time)
{
    frozen_ = true;
    // Taking off `elapsed_` makes the sum in `nowMillis` equal `time` even after earlier advances.
    frozenAt_ = time.toMSecsSinceEpoch() - elapsed_;
}

void Clock::advance(qint64 millis, const std::function<void()> &afterEach)
{
    const qint64 end = elapsed_ + millis;
    for (;;) {
        // Searched afresh each round, because a fired timer may start or stop others.
        const auto next = std::ranges::min_element(waiting_, {}, &Timer::due_);
        if (next == waiting_.end() || (*next)->due_ > end)
            break;
        // Set before firing, so that the action reads its own due time and not the end.
        elapsed_ = (*next)->due_;
        (*next)->fire();
        if (afterEach)
            afterEach();
    }
    elapsed_ = end;
}
