#include "Common/DownloadFolder.h"

#include "Common/Deployment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

/// A name without a folder in it, which no page can turn into a hidden file or a way out of the folder.
QString plainName(const QString &fileName)
{
    QString name = QFileInfo(fileName).fileName().trimmed();
    while (name.startsWith('.'))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("download") : name;
}

/// The name itself, then the name with "(n)" before its last suffix.
QString numbered(const QString &name, int number)
{
    if (number == 0)
        return name;
    const QFileInfo file(name);
    const QString suffix = file.suffix().isEmpty() ? QString() : '.' + file.suffix();
    return QString("%1 (%2)%3").arg(name.chopped(suffix.size())).arg(number).arg(suffix);
}

constexpr int mostTries = 1000;
/// What the teacher is told, rather than the system's words in English.
constexpr QStringView unwritable = u"无法写入文件";

} // namespace

QString DownloadFolder::folder()
{
    const QString &chosen = Deployment::sharedInstance().downloadFolder;
    return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) : chosen;
}

QString DownloadFolder::shown(const QString &path)
{
    const QString home = QDir::homePath();
    return path.startsWith(home + '/') ? '~' + path.mid(home.size()) : path;
}

QString DownloadFolder::reserve(const QString &fileName, QString *failure)
{
    const QDir here(folder());
    if (!here.mkpath(".")) {
        *failure = "无法建立文件夹";
        return {};
    }
    for (int number = 0; number < mostTries; ++number) {
        QFile partial(here.filePath(numbered(plainName(fileName) + ".part", number)));
        // Made here, so that no other download takes the same name.
        if (partial.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return partial.fileName();
        if (partial.error() != QFileDevice::OpenError || !partial.exists()) {
            *failure = unwritable.toString();
            return {};
        }
    }
    *failure = "同名的文件太多";
    return {};
}

QString DownloadFolder::keep(const QString &partial, const QString &fileName, QString *failure)
{
    const QDir here = QFileInfo(partial).dir();
    for (int number = 0; number < mostTries; ++number) {
        const QString path = here.filePath(numbered(plainName(fileName), number));
        // Renaming refuses a name that a file has, at the moment of renaming.
        if (QFile file(partial); file.rename(path))
            return path;
        else if (!QFileInfo::exists(path)) {
            *failure = unwritable.toString();
            return {};
        }
    }
    *failure = "同名的文件太多";
    return {};
}
