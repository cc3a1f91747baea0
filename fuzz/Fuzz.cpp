#include "Fuzz.h"

#include "Platform/Clock.h"
#include "Platform/Log.h"

#include <QGuiApplication>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Records draw their default pictures with fonts. Qt does not survive the application's deletion at exit.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    static const QTemporaryDir folder;
    static const Root root(folder.path());
    Clock::sharedInstance().freeze({QDate(2026, 3, 16), QTime(10, 30)});
    Log::redirect([](const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    fuzz(QByteArray(data, qsizetype(size)));
    return 0;
}
