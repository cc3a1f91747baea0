#pragma once

#include <QVariantAnimation>
#include <functional>

/// Eases one number from one value to another. Purely for the eye: nothing may wait for it.
class Animation : public QVariantAnimation {
public:
    /// Replaces a run under way. With animations off, `step` is called once, at once, with `to`.
    void run(double from, double to, int millis, std::function<void(double)> step);
    bool isRunning() const { return state() == Running; }

protected:
    void updateCurrentValue(const QVariant &value) override;

private:
    std::function<void(double)> step_;
};
