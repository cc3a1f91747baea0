#pragma once

#include <QImage>
#include <functional>

/// A running camera, as the media plugin provides it. Destroying it turns the camera off.
class CameraEngine {
public:
    /// Called on the main thread.
    struct Delegate {
        std::function<void(const QImage &frame)> didCaptureFrame;
        std::function<void(const QString &reason)> didFail;
    };

    virtual ~CameraEngine() = default;
};

/// The plugin's "norvedHasCamera" and "norvedCreateCamera".
using HasCamera = bool();
using CreateCamera = CameraEngine *(const CameraEngine::Delegate *delegate);
