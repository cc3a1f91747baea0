/*
 * Keeps the caller's step and feeds it each eased value while a run is under way.
 */
#include "Ui/Animation.h"

#include "Ui/Theme.h"

void Animation::run(double from, double to, int millis, std::function<void(double)> step)
{
    // Setting new values can itself trigger updateCurrentValue(), which ignores them once stopped,
    // so the old step never sees them.
    stop();
    if (!Theme::isAnimated())
        return step(to);
    setStartValue(from);
    setEndValue(to);
    setDuration(millis);
    setEasingCurve(QEasingCurve::OutCubic);
    step_ = std::move(step);
    start();
}

void Animation::updateCurrentValue(const QVariant &value)
{
    // A copy, since the step may start another run.
    if (const auto step = step_; isRunning())
        step(value.toDouble());
}
