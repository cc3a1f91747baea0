/*
 * Runs a school on port 18080 until a signal ends the event loop. The options are read and the
 * signals armed before the school exists, and its address, settings file and a sample payment
 * command are printed before the loop starts. Locals are destroyed in reverse order, so the school
 * goes before its scratch folder, and the application goes last.
 */
#include "sandbox/PayDesk.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <csignal>
#include <unistd.h>

namespace {

/// Leaves the event loop on a signal, so that what the school has started is stopped.
void quitOnSignals()
{
    // Static, because a signal handler can capture nothing and may run long after this function
    // has returned.
    static int ends[2];
    // Without a pipe the signals keep their default action.
    if (pipe(ends) != 0)
        return;
    QObject::connect(new QSocketNotifier(ends[0], QSocketNotifier::Read, qApp), &QSocketNotifier::activated, qApp,
                     &QCoreApplication::quit);
    // A handler may call very little; write() is allowed, so it sends one byte and the notifier
    // calls quit() from the loop.
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        std::signal(number, [](int) { std::ignore = write(ends[1], "", 1); });
}

} // namespace

int main(int argc, char **argv)
{
    // It paints its pictures, but shows nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable has to be set by now.
    const QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("A school on loopback for norved to talk to.");
    parser.addHelpOption();
    parser.addOption({"dir", "Where norved.ini and the school's files go.", "DIR"});
    parser.addOption({"https", "Serves https, under a certificate authority that it makes and leaves in the folder."});
    parser.process(application);

    quitOnSignals();
    const QTemporaryDir scratch;
    sandbox::School school(
        {.directory = QDir(parser.isSet("dir") ? parser.value("dir") : scratch.path()).absolutePath(),
         .port = 18080,
         .everything = true,
         .https = parser.isSet("https")});
    std::printf("The sandbox school is at %s\nSettings: %s\nSign in as teacher with the password 123456\n",
                qPrintable(school.url()), qPrintable(school.writeSettings()));
    if (school.options.https)
        std::printf("Clients must trust the authority in %s\n", qPrintable(school.authorityFile()));
    std::printf("To be asked for a payment, as another application would:\n"
                "  '%s/norved' --config '%s/norved.ini' --data-dir '%s/client' '%s'\n",
                qPrintable(application.applicationDirPath()), qPrintable(school.options.directory),
                qPrintable(school.options.directory),
                qPrintable(sandbox::PayDesk::requestUrl(sandbox::PayDesk::sampleOrder())));
    // Output to a pipe or a file is buffered in full and would otherwise stay unseen while the
    // loop runs.
    std::fflush(stdout);
    return QGuiApplication::exec();
}
