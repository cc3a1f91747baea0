#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QProcess;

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

/// One side of a figure that needs a process of its own, such as a store of another size than the other side's.
/// `prepare` sets the side up from the arguments that the figure passes, and gives back what one turn measures.
struct Side {
    using Turn = std::function<double()>;
    Side(const char *name, std::function<Turn(const QStringList &arguments)> prepare);
};

/// A side, set up in a process of its own, whose turns are measured there one at a call; so that two sides in two
/// processes can be measured by turns.
class SideProcess {
public:
    SideProcess(const QString &side, const QStringList &arguments);
    ~SideProcess();
    SideProcess(const SideProcess &) = delete;
    SideProcess &operator=(const SideProcess &) = delete;
    double measure();

private:
    QString readLine();
    std::unique_ptr<QProcess> process_;
};

/// The wall time of `work`, in milliseconds.
double millisOf(const std::function<void()> &work);
double medianOf(int runs, const std::function<double()> &measure);
/// Measures the two sides of a ratio by turns, `runs` times each, so that load that comes and goes meets both alike,
/// and compares their medians. The note tells of a side whose runs spread by more than a tenth of its median.
Measurement interleaved(int runs, const std::function<double()> &value, const std::function<double()> &baseline,
                        const QString &unit = "ms");
/// The memory that this process alone has written to, which no other process moves, in megabytes. What a school in
/// this process holds is in it too: a figure that must leave the school out runs it in a process of its own.
double ownMegabytes();
/// The same, with the memory that the allocator keeps free: what the system sees the process hold.
double keptMegabytes();
/// The memory that another process alone has written to, in megabytes.
double ownMegabytesOf(qint64 processId);
