#pragma once

#include <QString>
#include <functional>

/// The console. Every line passes through `masked`, so callers need not think about what a reply holds.
namespace Log {

void write(const QString &line);
/// Writes "tag:event".
void write(const QString &tag, const QString &event);

/// From now on `secret` is masked wherever it stands, also percent-encoded.
void addSecret(const QString &secret);
/// `text` without the added secrets and without the values of fields that are secret by name.
QString masked(QString text);

/// Sends lines to `sink` in place of the console, and forgets the added secrets. An empty sink restores the console.
void redirect(std::function<void(const QString &)> sink);

} // namespace Log
