#pragma once

#include "Platform/Root.h"

#include <QDateTime>
#include <QObject>
#include <functional>

class Timer;

/// The time of day and the source of all timers. Once frozen, it moves only when told to.
class Clock : public QObject, public Shared<Clock> {
public:
    static qint64 nowMillis();
    static QDateTime now();

    /// Runs `action` once after `millis`, unless `receiver` has gone by then.
    static void after(int millis, QObject *receiver, std::function<void()> action);

    /// Stops the clock at `time`. Affects the timers started from now on.
    void freeze(const QDateTime &time);
    /// Moves a frozen clock on, firing each timer at its time and calling `afterEach` when one has fired.
    void advance(qint64 millis, const std::function<void()> &afterEach = {});
    /// Changes a frozen clock's time of day without bringing any timer nearer, as a sleeping computer does.
    void jump(qint64 millis) { frozenAt_ += millis; }

private:
    friend class Timer;

    bool frozen_ = false;
    qint64 frozenAt_ = 0;
    qint64 elapsed_ = 0;
    std::vector<Timer *> waiting_;
};
