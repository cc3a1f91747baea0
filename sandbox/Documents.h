#pragma once

#include <QByteArray>
#include <QStringList>

/// Office files as a school's notices attach them, each the same for the same arguments.
namespace sandbox::Documents {

/// A PDF of one A4 page: the title and the lines below it.
QByteArray pdf(const QString &title, const QStringList &lines);
/// A ZIP archive that stores its files as they are.
QByteArray zip(const QList<std::pair<QString, QByteArray>> &files);
/// A Word document of these paragraphs.
QByteArray docx(const QStringList &paragraphs);
/// An Excel workbook of one sheet, a row a list.
QByteArray xlsx(const QList<QStringList> &rows);

} // namespace sandbox::Documents
