#include "Ui/Camera.h"

#include "Ui/Plugins.h"

#include <QDir>

bool Camera::hasDevice()
{
    // Spares a machine without any video device the loading of the plugin.
    if (QDir("/dev").entryList({"video*"}, QDir::System).isEmpty())
        return false;
    auto *ask = Plugins::function<HasCamera>("media", "norvedHasCamera");
    return ask && ask();
}

std::unique_ptr<CameraEngine> Camera::startDevice(const CameraEngine::Delegate &delegate)
{
    auto *create = Plugins::function<CreateCamera>("media", "norvedCreateCamera");
    return std::unique_ptr<CameraEngine>(create ? create(&delegate) : nullptr);
}
