/*
 * Replaces the shared camera's availability check and start function with ones that a test
 * controls, and hands the test's frames and failures to the delegate of the engine started last.
 */
#pragma once

#include "Ui/Camera.h"

/// Stands in for the device's camera from its construction on.
class FakeCamera {
public:
    FakeCamera()
    {
        Camera::sharedInstance().isAvailable = [this] { return isPluggedIn; };
        Camera::sharedInstance().start = [this](const CameraEngine::Delegate &delegate) {
            auto engine = std::make_unique<Engine>();
            running_ = engine->delegate = std::make_shared<CameraEngine::Delegate>(delegate);
            return engine;
        };
    }

    bool isPluggedIn = true;

    bool isRunning() const { return !running_.expired(); }
    /// These two need a running camera.
    void deliver(const QImage &frame) const { running_.lock()->didCaptureFrame(frame); }
    void fail() const { running_.lock()->didFail("unplugged"); }

private:
    struct Engine : CameraEngine {
        std::shared_ptr<Delegate> delegate;
    };

    // Weak, so that the camera counts as running just until its engine, which holds the delegate,
    // is destroyed.
    std::weak_ptr<CameraEngine::Delegate> running_;
};
