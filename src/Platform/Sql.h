#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

/// A value to bind: NULL, an integer, a text or a blob. An empty text is not NULL; an absent optional is.
struct SqlValue {
    SqlValue(std::nullopt_t) {}
    SqlValue(std::integral auto number) : value(qint64(number)) {}
    SqlValue(const QString &text) : value(text) {}
    SqlValue(QLatin1String text) : value(QString(text)) {}
    SqlValue(const char *text) : value(QString::fromUtf8(text)) {}
    SqlValue(const QByteArray &blob) : value(blob) {}
    template <class T>
    SqlValue(const std::optional<T> &maybe) : SqlValue(maybe ? SqlValue(*maybe) : SqlValue(std::nullopt))
    {
    }

    std::variant<std::monostate, qint64, QString, QByteArray> value;
};
using SqlValues = std::vector<SqlValue>;

/// The current row of a query. A column that is NULL or of another type reads as absent.
class SqlRow {
public:
    explicit SqlRow(sqlite3_stmt *statement) : statement_(statement) {}

    int columnCount() const;
    std::optional<QString> text(int column) const;
    std::optional<qint64> integer(int column) const;
    std::optional<QByteArray> blob(int column) const;

    /// Fill `field` from the column, and leave it as it is when the column is absent.
    void read(int column, QString &field) const;
    void read(int column, qint64 &field) const;

private:
    sqlite3_stmt *statement_;
};

/// The answer to a query for one row, which tells a failure from "no row".
template <class T>
struct SqlLookup {
    bool ok = false;
    std::optional<T> row;

    bool noRow() const { return ok && !row; }
};

/// What a database file is found to be when it is first read.
struct SqlFileCheck {
    enum class Outcome { Sound, Corrupt, NotADatabase, Unusable };

    Outcome outcome = Outcome::Sound;
    /// SQLite's words for what went wrong.
    QString error;
};

/// A connection to one database file. Statements are prepared once and kept; failures are logged.
class Sql {
public:
    /// Never deletes or replaces the file: when it cannot be used, every statement fails.
    explicit Sql(const QString &path);
    ~Sql();
    Sql(const Sql &) = delete;
    Sql &operator=(const Sql &) = delete;

    /// Reads the schema through a connection of its own, since SQLite's open alone reads nothing. It changes, makes and
    /// removes no file. A file that can be read but not written is unusable; a missing one is sound.
    static SqlFileCheck check(const QString &path);
    /// Reads every page of the file through a read-only connection of its own, which may run on any thread while
    /// another connection writes. A file that the check cannot read at all is unusable.
    static SqlFileCheck quickCheck(const QString &path);
    bool isOpen() const { return connection_ != nullptr; }

    /// Whether a statement or a check has found the file corrupt or not a database. From then on this connection writes
    /// nothing more to the file or its log, and closing it folds no log into the file; reads go on.
    bool isDamaged() const { return damaged_; }
    /// Counts the file as damaged for the rest of this connection.
    void markDamaged();
    /// Runs once, when the file first counts as damaged.
    std::function<void()> onDamage;

    bool execute(std::string_view sql, const SqlValues &values = {});
    /// Runs an INSERT and gives the new row's id.
    std::optional<qint64> insert(std::string_view sql, const SqlValues &values = {});
    /// How many rows the last statement wrote.
    int changes() const;

    /// Hands each row to `visit`, which may itself run statements.
    bool forEach(std::string_view sql, const SqlValues &values, const std::function<void(const SqlRow &)> &visit);

    /// Every row through `reader`; empty when the query fails.
    template <class Reader>
    auto all(std::string_view sql, const SqlValues &values, Reader reader)
    {
        QList<std::invoke_result_t<Reader, const SqlRow &>> rows;
        if (!forEach(sql, values, [&](const SqlRow &row) { rows.append(reader(row)); }))
            rows.clear();
        return rows;
    }

    /// The first row through `reader`.
    template <class Reader>
    auto first(std::string_view sql, const SqlValues &values, Reader reader)
    {
        SqlLookup<std::invoke_result_t<Reader, const SqlRow &>> found;
        found.ok = run(sql, values, [&](const SqlRow &row) {
            found.row = reader(row);
            return false;
        });
        return found;
    }

    /// The integer in the first column of the first row.
    SqlLookup<qint64> scalar(std::string_view sql, const SqlValues &values = {});

    /// Rises with every rollback, so that whoever remembers something it wrote can tell that it may be gone.
    int rollbackCount() const { return rollbacks_; }

private:
    friend class Transaction;

    /// `visit` answers whether it wants another row.
    bool run(std::string_view sql, const SqlValues &values, const std::function<bool(const SqlRow &)> &visit);
    bool fail(std::string_view sql);

    QString path_;
    sqlite3 *connection_ = nullptr;
    std::map<std::string, sqlite3_stmt *, std::less<>> statements_;
    int depth_ = 0;
    int rollbacks_ = 0;
    bool doomed_ = false;
    bool damaged_ = false;
};

/// All or nothing: leaving scope without `commit` rolls back. Transactions nest into one, and a failed statement or
/// an abandoned inner transaction dooms the whole: later statements fail, and so does every `commit`.
class Transaction {
public:
    explicit Transaction(Sql &sql);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    /// Whether everything succeeded. For an inner transaction that holds only if the outermost commits too.
    bool commit();

private:
    bool finish();

    Sql &sql_;
    bool finished_ = false;
};
