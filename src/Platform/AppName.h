#pragma once

#include <QString>

/// The app's name, in its two forms. The desktop entry, packaging/norved.desktop, calls the program by the first.
namespace AppName {

/// The technical form: the program, its data folder, its keyring entry and its window. Users' data is kept under it.
inline const QString technical = QStringLiteral("norved");
/// The display form, which a teacher reads on the login screen.
inline const QString display = QStringLiteral("教育云 · 教师端");

} // namespace AppName
