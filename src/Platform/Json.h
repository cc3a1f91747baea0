#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

/// Whether every character is one of the ASCII digits; true for the empty text.
bool isDigits(QStringView text);
/// An optional sign, then digits only, fitting 64 bits. Anything else, blanks included, is not a number.
std::optional<qint64> parseInteger(QStringView text);

/// A JSON value that never fails to read: whatever is missing or of another kind reads as null.
class Json {
public:
    Json() = default;
    explicit Json(QJsonValue value) : value_(std::move(value)) {}

    /// Bare top-level values are allowed. What does not parse is null and not `isValid`.
    static Json parse(const QByteArray &bytes);

    bool isValid() const { return !value_.isUndefined(); }
    bool isNull() const { return value_.isNull() || value_.isUndefined(); }
    bool isArray() const { return value_.isArray(); }
    bool isObject() const { return value_.isObject(); }
    bool isString() const { return value_.isString(); }
    bool isBool() const { return value_.isBool(); }
    /// Whether this is an object with that key, even if it holds null.
    bool has(const char *key) const { return (*this)[key].isValid(); }

    Json operator[](const char *key) const { return Json(value_[QLatin1String(key)]); }
    Json at(qsizetype index) const { return Json(value_[index]); }
    /// The elements of an array, or the member values of an object; otherwise none.
    QList<Json> elements() const;

    /// A string itself, a number in decimal, "true" or "false"; empty for null, arrays and objects.
    QString text() const;
    /// `text()` read by `parseInteger`.
    std::optional<qint64> integer() const { return parseInteger(text()); }
    /// The value written as JSON, on one line.
    QString dump() const;
    /// For the log: `dump`, with the value of one key blanked out.
    QString dumpMasking(const char *key) const;

    const QJsonValue &value() const { return value_; }

private:
    QJsonValue value_{QJsonValue::Undefined};
};
