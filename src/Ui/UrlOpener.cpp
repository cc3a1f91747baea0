#include "Ui/UrlOpener.h"

#include "Platform/Log.h"

#include <QProcess>
#include <QRegularExpression>

void UrlOpener::openOnDesktop(const QString &address)
{
    // Without a scheme in front, the text could be taken for an option or a file.
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    QProcess opener;
    opener.setProgram("xdg-open");
    opener.setArguments({address});
    // Its complaints repeat the address, which may hold the token.
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    if (!address.contains(scheme) || !opener.startDetached())
        Log::write("UrlOpener", "cannot open a " + address.section(':', 0, 0) + " address");
}
