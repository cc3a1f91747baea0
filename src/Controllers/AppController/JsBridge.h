#pragma once

#include <QStringList>
#include <optional>

class KNAppViewController;

/// The grammar of "js://name/argument/…" addresses, and the table of commands that they select.
namespace JsBridge {

struct Call {
    QStringList values;
    /// What the container logs for it.
    QString description;
    /// Null for a command that is only logged.
    void (*run)(KNAppViewController &, const QStringList &values);
};

/// None for an unknown name, too few arguments or one that does not decode.
std::optional<Call> parse(QString address);

/// A call of the page's `function`, with each argument as a string literal that nothing can break out of.
QString scriptCall(const QString &function, const QStringList &arguments);

} // namespace JsBridge
