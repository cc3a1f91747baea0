#include "support/TestApplication.h"

#include "Platform/Heap.h"
#include "Ui/Theme.h"

#include <ctime>

TestApplication::TestApplication(int &argc, char **argv)
{
    // As the client does, so that what is measured is what a teacher runs.
    Heap::giveBackFreedMemory();
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("NORVED_PLATFORM", "offscreen").toUtf8());
    qputenv("TZ", "CST-8");
    tzset();
    qputenv("XDG_RUNTIME_DIR", home_.path().toUtf8());
    qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A plain desktop, whose xdg-open tries no browser: where the client hands it an address that no program on
    // this machine takes, it finds none, whatever desktop the tests run in.
    qputenv("BROWSER", "no-browser-here");
    for (const char *session :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        qunsetenv(session);
    application_ = std::make_unique<QApplication>(argc, argv);
    Theme::apply();
    Theme::setAnimated(false);
}
