/*
 * Starts the client in stages, each of which may end it: the command line, the settings file, then
 * the claim to be the only instance on its data folder. Only the first instance goes on to build
 * the window and enter the event loop. A later one hands over its URL and leaves with 0; refusals
 * leave with 2 and a line on the error stream.
 */
#include "Common/Deployment.h"
#include "Controllers/AppDelegate.h"
#include "Platform/AppName.h"
#include "Platform/Device.h"
#include "Platform/Heap.h"
#include "Platform/Secrets.h"
#include "Platform/SingleInstance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QStandardPaths>

namespace {

constexpr auto usage = "Usage: norved [--config FILE] [--data-dir DIR] [URL]\n"
                       "The teacher's client of the school education cloud.\n\n"
                       "  --config FILE   the school's settings; without it, the sandbox on loopback\n"
                       "  --data-dir DIR  where the database, the defaults and picked photos are kept\n"
                       "  --version       print the version\n"
                       "  --help          print this text\n"
                       "  URL             a norved:// address from another application";

int refuse(const QString &reason)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(AppName::technical), qPrintable(reason));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    Heap::giveBackFreedMemory();
    // All that can be answered without a display comes before the application object.
    QStringList arguments;
    // Converted by hand, since Qt's own list of arguments needs the application object.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.addOptions({{"config", "", "FILE"}, {"data-dir", "", "DIR"}, {"version", ""}, {{"h", "help"}, ""}});
    // `parse` only reports an error, where `process` would print it and exit by itself.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // Answered before the settings are loaded, so a bad settings file does not get in the way.
    // Help wins if both are asked for.
    if (parser.isSet("help") || parser.isSet("version")) {
        std::puts(parser.isSet("help") ? usage : qPrintable(AppName::technical + " " + Device::appVersion()));
        return 0;
    }
    Deployment deployment;
    if (const auto problem = parser.isSet("config") ? deployment.load(parser.value("config")) : std::nullopt)
        return refuse(*problem);

    // Names the data folder.
    QApplication::setApplicationName(AppName::technical);
    const QApplication application(argc, argv);
    Theme::apply();
    const Root root(parser.isSet("data-dir") ? parser.value("data-dir")
                                             : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Further positional arguments are ignored; without one this is empty.
    const QString url = parser.positionalArguments().value(0);
    SingleInstance instance(Root::dataDirectory());
    if (const auto outcome = instance.claim(url); outcome != SingleInstance::Outcome::First)
        return outcome == SingleInstance::Outcome::HandedOver
                   ? 0
                   : refuse("the instance on " + Root::dataDirectory() + " does not answer");
    // The settings stay local until this process is known to be the one that runs, and are shared
    // before the delegate is built.
    Deployment::sharedInstance() = deployment;
    if (deployment.secretStore == u"auto")
        Secrets::sharedInstance().useKeyring();

    AppDelegate appDelegate;
    appDelegate.window.setWindowIcon(QPixmap::fromImage(Image::named("app_icon").pixels()));
    appDelegate.didFinishLaunching();
    // Before the event loop, in which the login screen decides whether to sign in by itself.
    if (!url.isEmpty())
        appDelegate.urlEntry.openURL(url);
    // A second start without a URL hands over an empty text and only brings the window to the
    // front. The captured references hold because the delegate outlives the event loop.
    instance.listen([&window = appDelegate.window, &entry = appDelegate.urlEntry](const QString &handed) {
        window.showNormal();
        window.raise();
        window.activateWindow();
        if (!handed.isEmpty())
            entry.openURL(handed);
    });
    return QApplication::exec();
}
