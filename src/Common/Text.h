#pragma once

#include <QMap>
#include <QString>
#include <optional>

/// The MD5 of the UTF-8 bytes, as 32 lower-case hexadecimal digits.
QString md5Hex(const QString &text);
QString md5Base64(const QString &text);

/// Percent-encodes all but the characters of a URL path; "&", "=", "+" and "/" stay.
QString urlEncoded(const QString &text);
/// None for a malformed escape or bytes that are not UTF-8; "+" stays.
std::optional<QString> urlDecoded(const QString &text);
/// `urlDecoded`, then "*" becomes "/".
std::optional<QString> decodeStarPath(const QString &text);
/// The pieces between "&" that hold exactly one "=", taken literally; a later key wins.
QMap<QString, QString> queryParameters(const QString &query);

/// `url` with `name=value` added to its query, before any fragment. The value goes in as it is.
QString withQueryItem(const QString &url, const QString &name, const QString &value);

/// The length as a reader counts it: an emoji or an accented letter is one.
int graphemeCount(const QString &text);
QString leftGraphemes(const QString &text, int count);
