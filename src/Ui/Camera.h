#pragma once

#include "Platform/Root.h"
#include "Ui/CameraEngine.h"

/// The device's camera, reached through the media plugin unless these functions are replaced.
class Camera : public Shared<Camera> {
public:
    std::function<bool()> isAvailable = hasDevice;
    /// Null when the plugin is missing.
    std::function<std::unique_ptr<CameraEngine>(const CameraEngine::Delegate &)> start = startDevice;

private:
    static bool hasDevice();
    static std::unique_ptr<CameraEngine> startDevice(const CameraEngine::Delegate &delegate);
};
