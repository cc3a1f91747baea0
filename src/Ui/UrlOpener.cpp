#include "Ui/UrlOpener.h"

#include "Platform/Log.h"
#include "Ui/Alert.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

/// xdg-open's exit code where it found no program for the address.
constexpr int noMethodAvailable = 3;

void tellUnopened(const QString &address, const QString &shown, bool noProgram)
{
    Log::write("UrlOpener", "cannot open a " + address.section(':', 0, 0) + " address");
    Alert::show({}, QString(noProgram ? "这台电脑上没有能打开“%1”的程序" : "无法打开“%1”").arg(shown),
                Alert::Style::Plain, "确定");
}

} // namespace

void UrlOpener::openOnDesktop(const QString &address, const QString &shown)
{
    // Without a scheme in front, the text could be taken for an option or a file.
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    if (!address.contains(scheme))
        return tellUnopened(address, shown, true);
    // Not a child of anything: a program that it runs in its place may outlast the client, and must not be ended
    // with it.
    auto *opener = new QProcess;
    opener->setProgram("xdg-open");
    opener->setArguments({address});
    // Its complaints repeat the address, which may hold the token.
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, [=](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            tellUnopened(address, shown, status == QProcess::NormalExit && code == noMethodAvailable);
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::errorOccurred, [=](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        tellUnopened(address, shown, true);
        opener->deleteLater();
    });
    opener->start();
}
