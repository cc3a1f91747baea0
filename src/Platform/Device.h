#pragma once

#include <QString>
#include <QSysInfo>

/// What the client tells the platform about the machine it runs on.
namespace Device {

inline QString model()
{
    return QStringLiteral("Linux");
}
inline QString systemVersion()
{
    return QSysInfo::prettyProductName();
}
inline QString appVersion()
{
    return QStringLiteral(NORVED_VERSION);
}

} // namespace Device
