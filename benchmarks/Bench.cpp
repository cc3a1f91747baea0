/*
 * Runs the registered figures and prints a line for each with its ratio, limit and verdict. Figure
 * and Side objects at namespace scope fill two registries before main starts, and main then starts
 * this same program again for each figure with --here. A figure that needs its sides apart starts
 * further copies with --side, which answer with one number on standard output for each line they
 * read. Exit codes carry the outcome upward: 0 for met, 1 for missed or failed, 2 for an unknown
 * name.
 */
#include "Bench.h"

#include "Platform/Heap.h"
#include "support/TestApplication.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>
#include <iostream>

namespace {

struct Registered {
    QString name;
    double limit;
    std::function<Measurement()> measure;
    int wholeRuns;
};

/// How far the values stray from their median, as a share of it.
double spreadOf(std::vector<double> values)
{
    // For 8, 10 and 13 the median is 10 and the farther end is 3 away, which gives 0.3. The list
    // must hold at least one value.
    std::ranges::sort(values);
    const double median = values[values.size() / 2];
    return median > 0 ? std::max(median - values.front(), values.back() - median) / median : 0;
}

QString spreadNote(const char *side, const std::vector<double> &values)
{
    const double spread = spreadOf(values);
    return spread > 0.1 ? QString(" %1 spread ±%2%").arg(side).arg(qRound(spread * 100)) : QString();
}

// Built at the first call, because Figure constructors in other source files run before main in an
// order that C++ leaves open.
QList<Registered> &figures()
{
    static QList<Registered> all;
    return all;
}

QHash<QString, std::function<Side::Turn(const QStringList &)>> &sides()
{
    static QHash<QString, std::function<Side::Turn(const QStringList &)>> all;
    return all;
}

/// Sets the side up, says so, and then measures a turn for each line that comes in, until the input ends.
int serveSide(const QString &name, const QStringList &arguments)
{
    const auto side = sides().constFind(name);
    if (side == sides().cend()) {
        std::fprintf(stderr, "no side is called %s\n", qPrintable(name));
        return 2;
    }
    const Side::Turn turn = (*side)(arguments);
    std::printf("ready\n");
    // Standard output is a pipe here and so fully buffered; without the flush the parent would
    // wait for a line that has not left.
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        // Seventeen significant digits bring a double back unchanged on the other side.
        std::printf("%.17g\n", turn());
        std::fflush(stdout);
    }
    // Failed expectations in this process reach the destructor of SideProcess through the exit
    // code.
    return testing::UnitTest::GetInstance()->Failed() ? 1 : 0;
}

int measureHere(const Registered &figure)
{
    const Measurement result = figure.measure();
    const double ratio = result.value / result.baseline;
    const bool broken = testing::UnitTest::GetInstance()->Failed();
    // A failed expectation overrules a good ratio, and a ratio of 0/0 compares false and so counts
    // as missed.
    const bool met = ratio <= figure.limit && !broken;
    // measureApart reads this line back: the ratio as the second word, the verdict at its end. So
    // a figure's name must hold no space, and nothing may follow the verdict.
    std::printf("%s %.3g %g %.4g / %.4g %s%s%s\n", qPrintable(figure.name), ratio, figure.limit, result.value,
                result.baseline, qPrintable(result.unit), qPrintable(result.note),
                met      ? ""
                : broken ? " BROKEN"
                         : " MISSED");
    std::fflush(stdout);
    return met ? 0 : 1;
}

/// What a process is started with to measure one figure once, in itself.
const QString measureHereOption = "--here";

/// Runs the figure in processes of its own, and prints the line of the median ratio.
int measureApart(const Registered &figure)
{
    const QString program = QCoreApplication::applicationFilePath();
    if (figure.wholeRuns == 1)
        return QProcess::execute(program, {measureHereOption, figure.name});
    QList<std::pair<double, QString>> runs;
    for (int run = 0; run < figure.wholeRuns; ++run) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {measureHereOption, figure.name});
        process.waitForFinished(-1);
        // Earlier output, if there is any, is passed over; the figure is the last line.
        const QString line = QString::fromUtf8(process.readAllStandardOutput()).trimmed().split('\n').last();
        runs.append({line.section(' ', 1, 1).toDouble(), line});
    }
    // With ratios of 1.1, 1.4 and 1.2 the line printed is that of 1.2, and its verdict decides for
    // all three.
    std::ranges::sort(runs, {}, &std::pair<double, QString>::first);
    std::vector<double> ratios;
    QStringList each;
    for (const auto &[ratio, line] : std::as_const(runs)) {
        ratios.push_back(ratio);
        each << QString::number(ratio, 'g', 3);
    }
    QString line = runs[runs.size() / 2].second;
    const bool met = !line.endsWith(" MISSED") && !line.endsWith(" BROKEN");
    std::printf("%s (runs %s)%s\n", qPrintable(line), qPrintable(each.join(' ')),
                qPrintable(spreadNote("runs", ratios)));
    std::fflush(stdout);
    return met ? 0 : 1;
}

} // namespace

Figure::Figure(const char *name, double limit, std::function<Measurement()> measure, int wholeRuns)
{
    figures().append({name, limit, std::move(measure), wholeRuns});
}

Side::Side(const char *name, std::function<Turn(const QStringList &)> prepare)
{
    sides()[name] = std::move(prepare);
}

// Returns only once the side has finished its set-up, or has ended, so that no turn includes the
// set-up.
SideProcess::SideProcess(const QString &side, const QStringList &arguments) : process_(std::make_unique<QProcess>())
{
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(QCoreApplication::applicationFilePath(), QStringList{"--side", side} + arguments);
    EXPECT_EQ(readLine(), "ready") << "the side " << qPrintable(side) << " did not start";
}

SideProcess::~SideProcess()
{
    // The end of its input is what ends the loop in serveSide.
    process_->closeWriteChannel();
    if (!process_->waitForFinished(60'000))
        process_->kill();
    EXPECT_EQ(process_->exitCode(), 0) << "a side failed";
}

double SideProcess::measure()
{
    process_->write("turn\n");
    bool read = false;
    const double millis = readLine().toDouble(&read);
    EXPECT_TRUE(read) << "a side gave no figure";
    return millis;
}

QString SideProcess::readLine()
{
    // A side that has ended leaves the loop too; its missing line comes back as an empty string,
    // which fails the caller's expectation.
    while (!process_->canReadLine() && process_->state() != QProcess::NotRunning)
        process_->waitForReadyRead(1000);
    return QString::fromUtf8(process_->readLine()).trimmed();
}

double millisOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double medianOf(int runs, const std::function<double()> &measure)
{
    // The count must be at least 1; an odd one has a true middle, an even one yields the upper of
    // the two.
    std::vector<double> values(size_t(runs), 0);
    std::ranges::generate(values, measure);
    std::ranges::sort(values);
    return values[values.size() / 2];
}

Measurement interleaved(int runs, const std::function<double()> &value, const std::function<double()> &baseline,
                        const QString &unit)
{
    std::vector<double> values, baselines;
    for (int run = 0; run < runs; ++run) {
        // Which goes first changes each turn, so that neither always follows the other.
        if (run % 2) {
            values.push_back(value());
            baselines.push_back(baseline());
        } else {
            baselines.push_back(baseline());
            values.push_back(value());
        }
    }
    const auto median = [](std::vector<double> all) {
        std::ranges::sort(all);
        return all[all.size() / 2];
    };
    return {median(values), median(baselines), unit, spreadNote("value", values) + spreadNote("baseline", baselines)};
}

namespace {

/// What the process has written to alone, over all the mappings of its `smaps` file.
double privateDirtyMegabytes(const QString &smaps)
{
    QFile file(smaps);
    file.open(QIODevice::ReadOnly);
    // A line such as "Private_Dirty:   12 kB" loses its 14-character label and then its unit, and
    // adds 12.
    qint64 kilobytes = 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("Private_Dirty:"))
            kilobytes += line.sliced(14).trimmed().split(' ').first().toLongLong();
    return double(kilobytes) / 1024;
}

} // namespace

double ownMegabytes()
{
    // Memory that was freed but is still kept by the allocator is not in use.
    Heap::giveBackFreedPages();
    return keptMegabytes();
}

double keptMegabytes()
{
    return privateDirtyMegabytes("/proc/self/smaps");
}

double ownMegabytesOf(qint64 processId)
{
    return privateDirtyMegabytes("/proc/" + QString::number(processId) + "/smaps");
}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("NORVED_PLATFORM", "xcb");
    const TestApplication application(argc, argv);
    QStringList names = QCoreApplication::arguments().sliced(1);
    if (names.value(0) == "--side" && names.size() >= 2)
        return serveSide(names[1], names.sliced(2));
    const auto named = [](const QString &name) {
        const auto figure = std::ranges::find(figures(), name, &Registered::name);
        return figure == figures().cend() ? nullptr : &*figure;
    };
    if (names.value(0) == measureHereOption && names.size() == 2)
        return named(names[1]) ? measureHere(*named(names[1])) : 2;
    if (names.isEmpty())
        std::ranges::transform(figures(), std::back_inserter(names), &Registered::name);
    // Looks for a name whose figure is null before anything is measured, so that a misspelt last
    // name does not surface after all the others have run.
    if (const auto unknown = std::ranges::find(names, nullptr, named); unknown != names.cend()) {
        std::fprintf(stderr, "no figure is called %s\n", qPrintable(*unknown));
        return 2;
    }
    // A process each, so that no figure inherits another's heap or caches; one named alone is measured as in a whole
    // run.
    int missed = 0;
    // Adds 1 for each failed figure, whatever its exit code, and goes on to the rest.
    for (const QString &name : std::as_const(names))
        missed += measureApart(*named(name)) != 0;
    return missed ? 1 : 0;
}
