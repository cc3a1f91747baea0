/*
 * Checks the clock that drives the timers: under a TestRoot it moves when a test advances it, and
 * under a plain Root it runs by itself.
 */
#include "Platform/Clock.h"
#include "Platform/Timer.h"
#include "support/TestRoot.h"

TEST(Clock, FiresTimersInOrderAtTheirOwnTime)
{
    TestRoot root;
    QStringList fired;
    const auto note = [&](const char *name) {
        // The name is captured by value because the parameter is gone when the timer fires.
        return [&, name] { fired << name + QString::number(TestRoot::startTime().msecsTo(Clock::now())); };
    };
    Timer repeating;
    repeating.start(20, note("r"));
    QObject alive;
    Clock::after(30, &alive, note("once"));
    {
        QObject gone;
        Clock::after(10, &gone, note("gone"));
    }
    auto selfDestroying = std::make_unique<Timer>();
    selfDestroying->start(5, [&] { selfDestroying.reset(); });
    // The repeating timer is due at 20, 40 and 60, so 59 stops just short of its third turn. The
    // callback at 10 went with its object.
    Clock::sharedInstance().advance(59);
    EXPECT_THAT(fired, testing::ElementsAre("r20", "once30", "r40"));
}

TEST(Clock, RunsByItselfWhenNotFrozen)
{
    const QTemporaryDir folder;
    const Root root(folder.path());
    int ticks = 0;
    Timer timer;
    timer.start(1, [&] { ++ticks; });
    EXPECT_TRUE(waitFor([&] { return ticks >= 3; }));
}
