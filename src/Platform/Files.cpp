#include "Platform/Files.h"

#include "Platform/Log.h"

#include <QFile>
#include <QSaveFile>

std::optional<QByteArray> Files::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return file.error() == QFile::NoError ? std::optional(bytes) : std::nullopt;
}

bool Files::write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The flush is ours because commit() overlooks a write that fails only when the buffer is emptied.
    if (file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
        file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    Log::write("Files", "cannot write " + path + ": " + file.errorString());
    return false;
}
