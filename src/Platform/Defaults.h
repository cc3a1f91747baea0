#pragma once

#include "Platform/Root.h"

#include <QDateTime>
#include <QMap>
#include <optional>

/// The user defaults, in `defaults.ini`; every change is written at once. Absent differs from false and from empty.
/// The passwords and the access token are reached by the same calls but kept in `Secrets`.
class Defaults : public Shared<Defaults> {
public:
    Defaults();

    static std::optional<QString> text(const QString &key);
    static std::optional<bool> flag(const QString &key);
    static std::optional<QDateTime> date(const QString &key);
    /// The text, or the empty text when it is absent.
    static QString textOrEmpty(const QString &key) { return text(key).value_or(QString()); }

    static void setText(const QString &key, const QString &value);
    static void setFlag(const QString &key, bool value);
    static void setDate(const QString &key, const QDateTime &value);
    static void remove(const QString &key);

private:
    void save() const;

    QMap<QString, QString> values_;
};
