#include "Bench.h"

#include "support/TestApplication.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Registered {
    QString name;
    double limit;
    std::function<Measurement()> measure;
};

QList<Registered> &figures()
{
    static QList<Registered> all;
    return all;
}

int measureHere(const Registered &figure)
{
    const Measurement result = figure.measure();
    const double ratio = result.value / result.baseline;
    const bool broken = testing::UnitTest::GetInstance()->Failed();
    const bool met = ratio <= figure.limit && !broken;
    std::printf("%s %.3g %g %.4g / %.4g %s%s\n", qPrintable(figure.name), ratio, figure.limit, result.value,
                result.baseline, qPrintable(result.unit),
                met      ? ""
                : broken ? " BROKEN"
                         : " MISSED");
    return met ? 0 : 1;
}

} // namespace

Figure::Figure(const char *name, double limit, std::function<Measurement()> measure)
{
    figures().append({name, limit, std::move(measure)});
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
    std::vector<double> values(size_t(runs), 0);
    std::ranges::generate(values, measure);
    std::ranges::sort(values);
    return values[values.size() / 2];
}

double pssMegabytes(qint64 processId)
{
    QFile file("/proc/" + (processId ? QString::number(processId) : "self") + "/smaps_rollup");
    file.open(QIODevice::ReadOnly);
    return QRegularExpression(R"(\nPss:\s+(\d+))").match(QString::fromLatin1(file.readAll())).captured(1).toDouble() /
           1024;
}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("NORVED_PLATFORM", "xcb");
    const TestApplication application(argc, argv);
    QStringList names = QCoreApplication::arguments().sliced(1);
    for (const Registered &figure : std::as_const(figures())) {
        if (names == QStringList{figure.name})
            return measureHere(figure);
        if (argc == 1)
            names << figure.name;
    }
    if (argc == 2) {
        std::fprintf(stderr, "no figure is called %s\n", argv[1]);
        return 2;
    }
    // A process each, so that no figure inherits another's heap or caches.
    int missed = 0;
    for (const QString &name : std::as_const(names))
        missed += QProcess::execute(QCoreApplication::applicationFilePath(), {name}) != 0;
    return missed ? 1 : 0;
}
