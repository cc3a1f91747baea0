#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace Files {

std::optional<QByteArray> read(const QString &path);
/// Writes the whole file or leaves the old one, readable by its owner alone. A failure is logged.
bool write(const QString &path, const QByteArray &bytes);

} // namespace Files
