/*
 * Runs SQL texts on one SQLite connection and keeps each prepared statement in a map under its
 * text. Whatever the public call, the work is done in run, which binds the values, steps and hands
 * each row to a visitor. Errors from SQLite there go to fail, which logs them, dooms an open
 * transaction and marks the file as damaged when SQLite calls it so. Transaction shares the depth
 * and the doomed flag with its connection: the outermost one begins and ends the real transaction,
 * and inner ones only count. The connection is opened without a mutex, so two threads must not use
 * it at once.
 */
#include "Platform/Sql.h"

#include "Platform/Log.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>
#include <sqlite3.h>

namespace {

constexpr int busyTimeoutMillis = 3000;

int bind(sqlite3_stmt *statement, int index, const SqlValue &value)
{
    if (const auto *number = std::get_if<qint64>(&value.value))
        return sqlite3_bind_int64(statement, index, *number);
    if (const auto *text = std::get_if<QString>(&value.value)) {
        const QByteArray utf8 = text->toUtf8();
        // SQLite copies the text here, because the UTF-8 buffer is gone when this function
        // returns.
        return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // The blob is not copied: it belongs to the caller's values, which outlive run, and run clears
    // the bindings before it returns.
    if (const auto *blob = std::get_if<QByteArray>(&value.value))
        return sqlite3_bind_blob(statement, index, blob->constData(), int(blob->size()), SQLITE_STATIC);
    return sqlite3_bind_null(statement, index);
}

SqlFileCheck checkOutcome(int result, const QString &error)
{
    using Outcome = SqlFileCheck::Outcome;
    // The low byte is the primary code, so extended codes fall into the same cases:
    // SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
    switch (result & 0xff) {
    case SQLITE_OK:
        return {};
    case SQLITE_CORRUPT:
        return {Outcome::Corrupt, error};
    case SQLITE_NOTADB:
        return {Outcome::NotADatabase, error};
    default:
        return {Outcome::Unusable, error};
    }
}

} // namespace

int SqlRow::columnCount() const
{
    return sqlite3_column_count(statement_);
}

std::optional<QString> SqlRow::text(int column) const
{
    // The type is asked first, since fetching a value as text may convert it, after which the type
    // is no longer defined.
    if (sqlite3_column_type(statement_, column) != SQLITE_TEXT)
        return {};
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    // An empty text comes back as a present, empty string, and only NULL or another type as
    // absent.
    return size ? QString::fromUtf8(bytes, size) : QString();
}

std::optional<qint64> SqlRow::integer(int column) const
{
    if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER)
        return {};
    return sqlite3_column_int64(statement_, column);
}

std::optional<QByteArray> SqlRow::blob(int column) const
{
    if (sqlite3_column_type(statement_, column) != SQLITE_BLOB)
        return {};
    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement_, column));
    return QByteArray(bytes, sqlite3_column_bytes(statement_, column));
}

void SqlRow::read(int column, QString &field) const
{
    if (auto value = text(column))
        field = std::move(*value);
}

void SqlRow::read(int column, qint64 &field) const
{
    field = integer(column).value_or(field);
}

Sql::Sql(const QString &path) : path_(path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection_, flags, nullptr) != SQLITE_OK) {
        Log::write("Sql", "cannot open " + path + ": " + sqlite3_errmsg(connection_));
        // SQLite usually gives a handle even when opening fails; it supplies the message above and
        // must still be closed. The null that stays behind makes run refuse every statement.
        sqlite3_close(std::exchange(connection_, nullptr));
        return;
    }
    sqlite3_busy_timeout(connection_, busyTimeoutMillis);
    execute("PRAGMA journal_mode=WAL");
    // With a write-ahead log, FULL syncs the log at every commit, so a committed transaction
    // outlasts a power cut.
    execute("PRAGMA synchronous=FULL");
}

SqlFileCheck Sql::check(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    sqlite3 *probe = nullptr;
    int result =
        sqlite3_open_v2(path.toUtf8().constData(), &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result == SQLITE_OK) {
        // Closing would otherwise fold a log that is left from a crash into the file, and remove it.
        if (QFileInfo::exists(path + "-wal"))
            sqlite3_db_config(probe, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(probe, busyTimeoutMillis);
        // Exclusive, the log's index is kept in memory, so the "-shm" file is neither made nor rewritten.
        result = sqlite3_exec(probe, "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM sqlite_master", nullptr,
                              nullptr, nullptr);
    }
    // The text belongs to the connection, so it is copied before the close.
    const QString error = QString::fromUtf8(sqlite3_errmsg(probe));
    // A file that may only be read opens without a word, and fails at the first write.
    const bool readOnly = result == SQLITE_OK && sqlite3_db_readonly(probe, "main") == 1;
    sqlite3_close(probe);
    if (readOnly)
        return {SqlFileCheck::Outcome::Unusable, "the file is read-only"};
    return checkOutcome(result, error);
}

SqlFileCheck Sql::quickCheck(const QString &path)
{
    sqlite3 *probe = nullptr;
    int result =
        sqlite3_open_v2(path.toUtf8().constData(), &probe, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    QStringList found;
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(probe, busyTimeoutMillis);
        sqlite3_stmt *statement = nullptr;
        result = sqlite3_prepare_v2(probe, "PRAGMA quick_check", -1, &statement, nullptr);
        while (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW) {
            found << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            result = SQLITE_OK;
        }
        if (result == SQLITE_DONE)
            result = SQLITE_OK;
        sqlite3_finalize(statement);
    }
    const QString error = QString::fromUtf8(sqlite3_errmsg(probe));
    sqlite3_close(probe);
    if (result == SQLITE_OK && found != QStringList{"ok"})
        return {SqlFileCheck::Outcome::Corrupt, found.mid(0, 3).join("; ")};
    return checkOutcome(result, error);
}

Sql::~Sql()
{
    // sqlite3_close refuses a connection that still has statements, so they go first.
    for (const auto &[text, statement] : statements_)
        sqlite3_finalize(statement);
    sqlite3_close(connection_);
}

bool Sql::execute(std::string_view sql, const SqlValues &values)
{
    return run(sql, values, [](const SqlRow &) { return true; });
}

std::optional<qint64> Sql::insert(std::string_view sql, const SqlValues &values)
{
    if (!execute(sql, values))
        return {};
    return sqlite3_last_insert_rowid(connection_);
}

int Sql::changes() const
{
    return connection_ ? sqlite3_changes(connection_) : 0;
}

bool Sql::forEach(std::string_view sql, const SqlValues &values, const std::function<void(const SqlRow &)> &visit)
{
    return run(sql, values, [&](const SqlRow &row) {
        visit(row);
        return true;
    });
}

SqlLookup<qint64> Sql::scalar(std::string_view sql, const SqlValues &values)
{
    // A NULL counts as 0: max(id) over an empty table gives one row with NULL, so the answer is 0
    // and noRow() is false.
    return first(sql, values, [](const SqlRow &row) { return row.integer(0).value_or(0); });
}

bool Sql::run(std::string_view sql, const SqlValues &values, const std::function<bool(const SqlRow &)> &visit)
{
    if (!connection_ || doomed_)
        return false;

    // The iterator stays good while a visitor runs other texts, since a std::map never moves its
    // entries.
    auto cached = statements_.find(sql);
    if (cached == statements_.end())
        cached = statements_.emplace(sql, nullptr).first;
    // The statement leaves the cache while it runs, so a visitor that runs the same text gets one of its own.
    sqlite3_stmt *statement = std::exchange(cached->second, nullptr);
    if (!statement && sqlite3_prepare_v2(connection_, sql.data(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return fail(sql);
    const auto giveBack = qScopeGuard([&] {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        // The slot is normally null, and finalizing null does nothing. If a visitor ran the same
        // text, its statement is in the slot by now; this one replaces it and that one is
        // finalized.
        sqlite3_finalize(std::exchange(cached->second, statement));
    });

    // SQLite counts BEGIN, COMMIT and ROLLBACK as read-only but not BEGIN IMMEDIATE, which is why
    // Transaction uses the plain form on a damaged file.
    if (damaged_ && !sqlite3_stmt_readonly(statement)) {
        Log::write("Sql", path_ + " is damaged, so nothing is written: " +
                              QString::fromUtf8(sql.data(), qsizetype(sql.size())));
        doomed_ = depth_ > 0;
        return false;
    }
    Q_ASSERT(sqlite3_bind_parameter_count(statement) == int(values.size()));
    int index = 0;
    for (const SqlValue &value : values) {
        if (bind(statement, ++index, value) != SQLITE_OK)
            return fail(sql);
    }
    for (;;) {
        const int result = sqlite3_step(statement);
        if (result != SQLITE_ROW)
            return result == SQLITE_DONE || fail(sql);
        if (!visit(SqlRow(statement)))
            return true;
    }
}

bool Sql::fail(std::string_view sql)
{
    Log::write("Sql", path_ + ": " + sqlite3_errmsg(connection_) +
                          " in: " + QString::fromUtf8(sql.data(), qsizetype(sql.size())));
    // Outside a transaction the flag stays clear, so one failure does not block the next
    // statement. COMMIT also runs at depth 0, so the ROLLBACK after a failed one is still let
    // through.
    doomed_ = depth_ > 0;
    if (const int error = sqlite3_errcode(connection_) & 0xff; error == SQLITE_CORRUPT || error == SQLITE_NOTADB)
        markDamaged();
    return false;
}

void Sql::markDamaged()
{
    // The flag is set before anything else happens, so a statement that fails inside onDamage does
    // not call it again.
    if (std::exchange(damaged_, true))
        return;
    if (connection_) {
        // What the log holds stays out of the file, so the file is kept as the damage left it.
        sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_wal_autocheckpoint(connection_, 0);
    }
    Log::write("Sql", path_ + " counts as damaged: nothing more is written to it");
    if (onDamage)
        onDamage();
}

// The depth rises before BEGIN runs, and a failed BEGIN leaves the transaction doomed, so its
// statements fail instead of running one by one outside a transaction. IMMEDIATE takes the write
// lock now, so a busy file shows here and not halfway through.
Transaction::Transaction(Sql &sql) : sql_(sql)
{
    // A damaged file takes no writes, and the reads of a transaction go on.
    if (sql_.depth_++ == 0)
        sql_.doomed_ = !sql_.execute(sql_.damaged_ ? "BEGIN" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (finished_)
        return;
    sql_.doomed_ = true;
    finish();
}

bool Transaction::commit()
{
    // A second commit does nothing and answers false, and the destructor leaves a finished
    // transaction alone.
    return !std::exchange(finished_, true) && finish();
}

bool Transaction::finish()
{
    if (--sql_.depth_ > 0)
        return !sql_.doomed_;
    // The flag is cleared before COMMIT or ROLLBACK, because run refuses everything while it is
    // set.
    if (!std::exchange(sql_.doomed_, false) && sql_.execute("COMMIT"))
        return true;
    ++sql_.rollbacks_;
    // After some errors SQLite has rolled back by itself.
    if (sql_.connection_ && !sqlite3_get_autocommit(sql_.connection_))
        sql_.execute("ROLLBACK");
    return false;
}
