/*
 * Builds small PDF and Office files in memory and returns their bytes. docx and xlsx write their
 * parts as XML strings, take the two parts common to both from package, and pass the list to zip,
 * which lays out the archive. Text from the caller goes through escaped on its way into that XML.
 * pdf stands apart and draws with Qt's own writer.
 */
#include "sandbox/Documents.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>
#include <QPdfWriter>
#include <zlib.h>

namespace sandbox {

namespace {

const QByteArray xmlHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// Serves both as the namespace of r:id in the workbook and as the prefix of relationship types,
// such as this followed by "/officeDocument".
const QByteArray relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QByteArray escaped(const QString &text)
{
    // Replaces the markup characters, so that a text like "a<b" cannot open an element, and
    // encodes as UTF-8, which xmlHead declares.
    return text.toHtmlEscaped().toUtf8();
}

/// The parts that every Office file has: their types, and where the document is.
QList<std::pair<QString, QByteArray>> package(const QByteArray &types, const QString &main)
{
    // A reader starts at _rels/.rels, whose target is relative to the root of the archive, so main
    // has no leading slash, while the part names in types need one. The default type for xml is
    // generic; parts with a type of their own need an Override in types.
    return {
        {"[Content_Types].xml",
         xmlHead +
             R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
             R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
             R"(<Default Extension="xml" ContentType="application/xml"/>)" +
             types + "</Types>"},
        {"_rels/.rels", xmlHead +
                            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                            R"(<Relationship Id="rId1" Type=")" +
                            relationships + R"(/officeDocument" Target=")" + main.toUtf8() + R"("/></Relationships>)"},
    };
}

} // namespace

QByteArray Documents::pdf(const QString &title, const QStringList &lines)
{
    QBuffer bytes;
    // The inner scope destroys the painter and then the writer before the bytes are read. The PDF
    // is completed only when painting ends, so reading earlier would give a truncated file.
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setTitle(title);
        writer.setCreator("norved-sandbox");
        // At 72 dots an inch one unit is one point, so the coordinates below are in points from
        // the corner inside the margins.
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        QPainter painter(&writer);
        painter.setFont(QFont("Noto Sans CJK SC", 30, QFont::Bold));
        painter.drawText(QPoint(0, 40), title);
        painter.setFont(QFont("Noto Sans CJK SC", 18));
        // Baselines fall at 100, 134, 168 and so on. Nothing wraps or starts a new page: A4 leaves
        // about 728 points between the margins, so the nineteenth line, at 712, is the last with
        // its baseline inside them.
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QPoint(0, 100 + 34 * i), lines[i]);
    }
    return bytes.data();
}

// Writes each file's local header and data to archive and, in the same pass, its directory entry
// to a second buffer, which follows once the files are done. Sizes and offsets are 32-bit fields
// and the file count is a 16-bit one, so the input has to stay within those.
QByteArray Documents::zip(const QList<std::pair<QString, QByteArray>> &files)
{
    // Stored, with UTF-8 names (general purpose flag 11), at 12:00 on 1 March 2026.
    constexpr quint16 version = 20, utf8Names = 0x0800, stored = 0, time = 12 << 11, date = (46 << 9) | (3 << 5) | 1;
    QByteArray archive, directory;
    QDataStream out(&archive, QIODevice::WriteOnly), index(&directory, QIODevice::WriteOnly);
    // ZIP fields are little-endian and QDataStream starts out big-endian, so both streams have to
    // be switched before the first write.
    out.setByteOrder(QDataStream::LittleEndian);
    index.setByteOrder(QDataStream::LittleEndian);
    for (const auto &[name, data] : files) {
        const QByteArray encodedName = name.toUtf8();
        const auto checksum = quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
        // The offset must be taken before the local header is written, as it tells where that
        // header begins. A first file with a one-byte name and three bytes of data takes 30 + 1 +
        // 3 bytes, so the second has offset 34.
        const auto offset = quint32(archive.size()), size = quint32(data.size());
        const auto nameSize = quint16(encodedName.size());
        // The size appears twice, as the compressed and the plain length, which are equal for
        // stored data.
        out << quint32(0x04034b50) << version << utf8Names << stored << time << date << checksum << size << size
            << nameSize << quint16(0);
        // Raw writes, because streaming a QByteArray with << would put a length before the bytes.
        out.writeRawData(encodedName.constData(), encodedName.size());
        out.writeRawData(data.constData(), int(data.size()));
        index << quint32(0x02014b50) << version << version << utf8Names << stored << time << date << checksum << size
              << size << nameSize << quint16(0) << quint16(0) << quint16(0) << quint16(0) << quint32(0) << offset;
        index.writeRawData(encodedName.constData(), encodedName.size());
    }
    // Measured before the directory is appended, because the closing record has to point at the
    // directory's first byte. An empty list leaves just that record, 22 bytes long.
    const auto start = quint32(archive.size());
    const auto count = quint16(files.size());
    out.writeRawData(directory.constData(), int(directory.size()));
    out << quint32(0x06054b50) << quint16(0) << quint16(0) << count << count << quint32(directory.size()) << start
        << quint16(0);
    return archive;
}

QByteArray Documents::docx(const QStringList &paragraphs)
{
    QByteArray body;
    // One paragraph element with a single run for each string; an empty string still gives its
    // empty paragraph.
    for (const QString &paragraph : paragraphs)
        body += "<w:p><w:r><w:t>" + escaped(paragraph) + "</w:t></w:r></w:p>";
    auto parts = package(R"(<Override PartName="/word/document.xml" ContentType="application/)"
                         R"(vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)",
                         "word/document.xml");
    parts.append({"word/document.xml",
                  xmlHead +
                      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                      "<w:body>" +
                      body + "</w:body></w:document>"});
    return zip(parts);
}

QByteArray Documents::xlsx(const QList<QStringList> &rows)
{
    const QByteArray spreadsheet = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    QByteArray sheet;
    for (int row = 0; row < rows.size(); ++row) {
        sheet += "<row r=\"" + QByteArray::number(row + 1) + "\">";
        // Cell names are built from a single letter, so a row stops after column Z and further
        // cells are dropped. Row 0, column 2 becomes C1.
        for (int column = 0; column < rows[row].size() && column < 26; ++column)
            sheet += "<c r=\"" + QByteArray(1, char('A' + column)) + QByteArray::number(row + 1) +
                     R"(" t="inlineStr"><is><t>)" + escaped(rows[row][column]) + "</t></is></c>";
        sheet += "</row>";
    }
    auto parts = package(R"(<Override PartName="/xl/workbook.xml" ContentType="application/)"
                         R"(vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
                         R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/)"
                         R"(vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)",
                         "xl/workbook.xml");
    // The sheet is found through rId1, which has to be the same here and in the workbook's
    // relationships below. The target there is relative to xl/, so worksheets/sheet1.xml means
    // xl/worksheets/sheet1.xml.
    parts.append(
        {"xl/workbook.xml", xmlHead + "<workbook xmlns=\"" + spreadsheet + "\" xmlns:r=\"" + relationships +
                                R"("><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)"});
    parts.append({"xl/_rels/workbook.xml.rels",
                  xmlHead +
                      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                      R"(<Relationship Id="rId1" Type=")" +
                      relationships + R"(/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"});
    parts.append({"xl/worksheets/sheet1.xml", xmlHead + "<worksheet xmlns=\"" + spreadsheet + "\"><sheetData>" + sheet +
                                                  "</sheetData></worksheet>"});
    return zip(parts);
}

} // namespace sandbox
