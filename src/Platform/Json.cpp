/*
 * Turns JSON bytes into values and values back into text, around Qt's documents, which hold only
 * an array or object at the top. Parsing and dumping both get past that by wrapping a bare value
 * in a one-element array. Failure is carried as an undefined value, not reported.
 */
#include "Platform/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>

bool isDigits(QStringView text)
{
    return std::ranges::all_of(text, [](QChar c) { return c >= '0' && c <= '9'; });
}

std::optional<qint64> parseInteger(QStringView text)
{
    // Checked first because toLongLong skips surrounding blanks. A lone sign or empty text passes
    // here, and toLongLong then refuses it.
    if (!isDigits(text.startsWith('-') || text.startsWith('+') ? text.mid(1) : text))
        return {};
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

Json Json::parse(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isArray())
        return Json(document.array());
    if (document.isObject())
        return Json(document.object());
    // Qt reads only arrays and objects at the top.
    const QJsonArray wrapped = QJsonDocument::fromJson('[' + bytes + ']').array();
    // Empty or malformed bytes wrap to no elements and "1,2" to two, so both end undefined.
    return wrapped.size() == 1 ? Json(wrapped.first()) : Json();
}

QList<Json> Json::elements() const
{
    QList<Json> found;
    const auto collect = [&](const auto &container) {
        found.reserve(container.size());
        for (const auto &element : container)
            found.append(Json(element));
    };
    // For a scalar or null, toObject is empty, and so is the list.
    if (isArray())
        collect(value_.toArray());
    else
        collect(value_.toObject());
    return found;
}

QString Json::text() const
{
    if (value_.isBool())
        return value_.toBool() ? "true" : "false";
    if (!value_.isDouble())
        return value_.toString();
    // toInteger gives the default for a fraction, and keeps the digits that a double would lose.
    if (const qint64 whole = value_.toInteger(); whole != 0 || value_.toDouble() == 0)
        return QString::number(whole);
    // Reached by 0.5, whose toInteger is 0, and by 1e20, beyond 64 bits; 'f' avoids an exponent.
    return QString::number(value_.toDouble(), 'f', QLocale::FloatingPointShortest);
}

QString Json::dump() const
{
    const QByteArray wrapped =
        QJsonDocument(QJsonArray{isValid() ? value_ : QJsonValue()}).toJson(QJsonDocument::Compact);
    // Strips the brackets: "[5]" becomes "5".
    return QString::fromUtf8(wrapped.sliced(1, wrapped.size() - 2));
}

QString Json::dumpMasking(const char *key) const
{
    if (!has(key))
        return dump();
    QJsonObject shown = value_.toObject();
    shown.insert(QLatin1String(key), "***");
    return Json(shown).dump();
}
