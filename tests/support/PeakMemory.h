#pragma once

#include <QFile>
#include <QString>

/// Whether what the process holds is the program's own. Under a sanitizer it also holds the sanitizer's shadow of it
/// and what it keeps back of freed memory, which grow with what the program allocates and frees: a bound on the peak
/// holds in a plain build only.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool peakIsTheProgramsOwn = false;
#else
constexpr bool peakIsTheProgramsOwn = true;
#endif

/// The most memory that the process has held since the last `forgetPeak`, in megabytes.
inline qint64 peakMegabytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString line = QString::fromLatin1(status.readAll()).section("VmHWM:", 1).section('\n', 0, 0);
    return line.trimmed().section(' ', 0, 0).toLongLong() / 1024;
}

/// From now on the peak is what the process holds now.
inline bool forgetPeak()
{
    QFile clear("/proc/self/clear_refs");
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
