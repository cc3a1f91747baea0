#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QPointer>
#include <functional>

/// A main-thread timer on the shared clock. It stops when it is destroyed; its action may stop or destroy it.
class Timer : public QObject {
public:
    using QObject::QObject;
    ~Timer() override;

    /// Runs `action` every `millis`, replacing what was set before.
    void start(int millis, std::function<void()> action);
    void startOnce(int millis, std::function<void()> action);
    void stop();
    bool isActive() const { return bool(action_); }

protected:
    void timerEvent(QTimerEvent *) override { fire(); }

private:
    friend class Clock;
    void fire();

    std::function<void()> action_;
    QBasicTimer real_;
    QPointer<QObject> frozenClock_;
    qint64 due_ = 0;
    int interval_ = 0;
    bool repeats_ = false;
};
