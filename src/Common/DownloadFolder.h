#pragma once

#include <QString>

/// The desktop's download folder, where the files that pages send are kept. A file comes in under a name of its own,
/// and takes its name only once it is whole, never over a file that is already there.
namespace DownloadFolder {

/// The folder that the settings name, otherwise the one that XDG names: ~/Downloads by default.
QString folder();
/// `path` for the teacher to read, with the home folder as "~".
QString shown(const QString &path);

/// Makes the folder where needed, and an empty file in it for `fileName` to come into, whose path it gives. Empty, with
/// the reason in `failure`, when the folder cannot take it.
QString reserve(const QString &fileName, QString *failure);
/// Gives the whole file at `partial` the first of `fileName`, "name (1).ext", "name (2).ext", … that no file has, and
/// its path; empty, with the reason in `failure`, when it cannot.
QString keep(const QString &partial, const QString &fileName, QString *failure);

} // namespace DownloadFolder
