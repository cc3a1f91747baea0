#pragma once

#include <QByteArray>

/// Each target defines this. It runs with a root in a temporary folder, a frozen clock and a silent log.
void fuzz(const QByteArray &input);

/// Ends the run as a finding unless the promise holds.
inline void require(bool holds, const char *promise)
{
    if (!holds)
        qFatal("broken: %s", promise);
}
