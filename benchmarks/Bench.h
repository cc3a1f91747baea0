#pragma once

#include <QString>
#include <functional>

/// Two things measured in one run; the figure is their ratio.
struct Measurement {
    double value;
    double baseline;
    QString unit = "ms";
};

/// Define one at namespace scope to add a line to ./bench.
struct Figure {
    Figure(const char *name, double limit, std::function<Measurement()> measure);
};

/// The wall time of `work`, in milliseconds.
double millisOf(const std::function<void()> &work);
double medianOf(int runs, const std::function<double()> &measure);
/// A process's proportional set size, in megabytes; 0 names this one.
double pssMegabytes(qint64 processId = 0);
