/*
 * Hashes, escapes, splits and measures text, keeping no state between calls. Splitting a query and
 * decoding it are separate steps, so the caller decides their order: queryParameters leaves
 * escapes alone, and urlDecoded knows nothing of "&" or "=".
 */
#include "Common/Text.h"

#include <QCryptographicHash>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <cctype>

namespace {
QByteArray md5(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
}
} // namespace

QString md5Hex(const QString &text)
{
    return QString::fromLatin1(md5(text).toHex());
}

QString md5Base64(const QString &text)
{
    return QString::fromLatin1(md5(text).toBase64());
}

QString urlEncoded(const QString &text)
{
    // "a b" becomes "a%20b". A "%" is escaped too, so encoding twice changes the text again.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!$&'()*+,=:/@"));
}

std::optional<QString> urlDecoded(const QString &text)
{
    const QByteArray escaped = text.toUtf8();
    // Checked beforehand, because fromPercentEncoding does not report a malformed escape. The step
    // of 3 passes over the whole escape: "%2541" is decoded once, to "%41". The casts keep bytes
    // above 127 from reaching isxdigit as negative numbers.
    for (qsizetype at = escaped.indexOf('%'); at >= 0; at = escaped.indexOf('%', at + 3)) {
        if (at + 2 >= escaped.size() || !std::isxdigit(uchar(escaped[at + 1])) ||
            !std::isxdigit(uchar(escaped[at + 2])))
            return {};
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(escaped);
    // "%FF" is a well-formed escape but not UTF-8, and ends here.
    if (!bytes.isValidUtf8())
        return {};
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

std::optional<QString> decodeStarPath(const QString &text)
{
    auto decoded = urlDecoded(text);
    // Comes after decoding, so an escaped "%2A" turns into "/" as well.
    if (decoded)
        decoded->replace('*', '/');
    return decoded;
}

QMap<QString, QString> queryParameters(const QString &query)
{
    QMap<QString, QString> parameters;
    for (const QString &piece : query.split('&')) {
        // "a=" is kept with an empty value; "a" and "a=b=c" are dropped.
        if (const QStringList halves = piece.split('='); halves.size() == 2)
            parameters.insert(halves[0], halves[1]);
    }
    return parameters;
}

QString withQueryItem(const QString &url, const QString &name, const QString &value)
{
    const QString address = url.section('#', 0, 0);
    // "x?a=1#f" with b and 2 becomes "x?a=1&b=2#f". A "?" inside the fragment does not count as a
    // query.
    return address + (address.contains('?') ? '&' : '?') + name + '=' + value + url.mid(address.size());
}

int graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The end of the text is the last boundary counted; after it comes -1, as at once for an empty
    // text.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString leftGraphemes(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    while (count-- > 0 && end >= 0)
        end = finder.toNextBoundary();
    // -1 means that the text has fewer graphemes than asked for, so it is returned whole. A count
    // of 0 or less gives an empty text.
    return end < 0 ? text : text.left(end);
}
