#pragma once

#include <QString>
#include <functional>

/// Two things measured in one run; the figure is their ratio.
struct Measurement {
    double value;
    double baseline;
    QString unit = "ms";
    /// Said at the end of the line, such as that the runs spread widely.
    QString note = {};
};

/// Define one at namespace scope to add a line to ./bench. One measured `wholeRuns` times, each in a process of its
/// own, prints the run of the median ratio.
struct Figure {
    Figure(const char *name, double limit, std::function<Measurement()> measure, int wholeRuns = 1);
};

/// The wall time of `work`, in milliseconds.
double millisOf(const std::function<void()> &work);
double medianOf(int runs, const std::function<double()> &measure);
/// Measures the two sides of a ratio by turns, `runs` times each, so that load that comes and goes meets both alike,
/// and compares their medians. The note tells of a side whose runs spread by more than a tenth of its median.
Measurement interleaved(int runs, const std::function<double()> &value, const std::function<double()> &baseline,
                        const QString &unit = "ms");
/// The memory that this process alone has written to, which no other process moves, in megabytes.
double ownMegabytes();
/// A process's proportional set size, in megabytes; 0 names this one.
double pssMegabytes(qint64 processId = 0);
