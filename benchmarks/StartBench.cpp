/*
 * Starts a program, times it until a pixel near the screen's corner changes colour, then reads its
 * memory and kills it. Two figures compare norved with bare-window this way, one taking the
 * milliseconds and the other the megabytes of such launches.
 */
#include "Bench.h"

#include "support/TestRoot.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRgb>
#include <QScreen>
#include <QThread>

namespace {

struct Launch {
    double millis;
    double megabytes;
};

/// Watches the X screen itself, so that neither program has to say when it has painted.
Launch launch(const QString &program, const QStringList &arguments)
{
    const auto corner = [] {
        // Window 0 is the whole screen, so a window that does not cover this pixel goes unnoticed.
        return QGuiApplication::primaryScreen()->grabWindow(0, 10, 10, 1, 1).toImage().pixel(0, 0);
    };
    const QRgb desktop = corner();
    QProcess process;
    const double millis = millisOf([&] {
        process.start(QCoreApplication::applicationDirPath() + '/' + program, arguments);
        for (const QDeadlineTimer deadline(10'000); corner() == desktop && !deadline.hasExpired();)
            QThread::usleep(500);
    });
    EXPECT_NE(corner(), desktop) << "no window";
    // What is put off until after the first frame counts towards memory too.
    QThread::msleep(300);
    const double megabytes = ownMegabytesOf(process.processId());
    process.kill();
    process.waitForFinished();
    // The next launch takes this pixel as its desktop colour, so a window still showing would
    // spoil its comparison.
    waitFor([&] { return corner() == desktop; });
    return {millis, megabytes};
}

Measurement compare(double Launch::*quantity, const QString &unit)
{
    // Shared by all of norved's launches in one comparison, so later ones find what earlier ones
    // left there.
    const QTemporaryDir folder;
    return interleaved(
        9,
        [&] {
            return launch("norved", {"--data-dir", folder.path()}).*quantity;
        },
        [&] { return launch("bare-window", {}).*quantity; }, unit);
}

const Figure start("start", 2.0, [] { return compare(&Launch::millis, "ms"); });
const Figure memory("memory", 2.0, [] { return compare(&Launch::megabytes, "MB"); });

} // namespace
