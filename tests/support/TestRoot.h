#pragma once

#include "Platform/Root.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <functional>
#include <gmock/gmock.h>

void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const QByteArray &bytes, std::ostream *out);
inline void PrintTo(QLatin1String text, std::ostream *out)
{
    PrintTo(QString(text), out);
}

/// The same `size` bytes at every call, in which a run from one offset never matches one from another: a byte read
/// twice, skipped or taken from elsewhere shows.
QByteArray distinctBytes(qint64 size);

/// Runs the event loop until `condition` holds; false after `millis` of real time, or at once when the test has run so
/// long that CTest would soon end it without a word. With NORVED_WAITS set to a file, each wait adds a line to it:
/// the caller's `file` and `line` (clang 14 lacks std::source_location), how long it took and its limit.
bool waitFor(const std::function<bool()> &condition, int millis = 20'000, const char *file = __builtin_FILE(),
             int line = __builtin_LINE());

/// A fresh root in a fresh folder, with a frozen clock. Its log is kept, and printed when the test has failed or
/// NORVED_LOG is set.
class TestRoot {
public:
    /// Monday 16 March 2026, half past ten.
    static QDateTime startTime() { return {QDate(2026, 3, 16), QTime(10, 30)}; }

    TestRoot();
    ~TestRoot();

    /// Drops every shared instance and keeps the files and the time, as a restart does.
    void reopen();
    /// Stores a token and this identity, as a sign-in would.
    void selectIdentity(const QString &identityId);

    QString scratchPath(const QString &name) const { return folder_.filePath(name); }
    QString databasePath() const;
    /// Through a connection of its own, so that only what is committed shows. One text a row: "a|b|NULL".
    QStringList rows(const QString &sql) const;
    /// Runs statements on that connection, to prepare an old file or to sabotage a table.
    void execute(const QStringList &statements) const;

    QStringList log;
    bool logged(const QString &piece) const { return log.join('\n').contains(piece); }

private:
    QTemporaryDir folder_;
    std::unique_ptr<Root> root_;
};
