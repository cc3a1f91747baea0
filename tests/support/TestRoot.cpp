/*
 * Gives a test its own root, log and clock, a wait that keeps the event loop running, and a way
 * into the database. The constructor redirects the log and then opens the root; a reopen replaces
 * the root but carries the frozen time across. Waits share one allowance per test, counted from
 * its first wait, and each is cut to what is left of it. Database helpers open a separate
 * connection at every call and report a failed statement as a test failure.
 */
#include "support/TestRoot.h"

#include "Common/Codes.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "Platform/Log.h"
#include "Platform/Sql.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << testing::PrintToString(bytes.left(400).toStdString());
}

QByteArray distinctBytes(qint64 size)
{
    // Four spare bytes make the whole words cover the size: for 10 bytes, 14 are allocated and 3
    // words fill 12. Without them 2 words would leave the last two bytes uninitialised.
    QByteArray bytes(size + 4, Qt::Uninitialized);
    QRandomGenerator(30).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    bytes.truncate(size);
    return bytes;
}

namespace {

/// How long a test may run and still wait, below the time-out after which CTest ends it without a word.
constexpr qint64 waitsOfATestMillis = 540'000;

/// How much longer the running test may wait.
qint64 waitingLeft()
{
    static const testing::TestInfo *test = nullptr;
    static QElapsedTimer started;
    const testing::TestInfo *current = testing::UnitTest::GetInstance()->current_test_info();
    if (!current)
        return waitsOfATestMillis;
    // A new test is noticed at its first wait, which starts the timer afresh.
    if (current != test) {
        test = current;
        started.start();
    }
    return waitsOfATestMillis - started.elapsed();
}

void note(const char *file, int line, qint64 took, int limit)
{
    static const QString path = qEnvironmentVariable("NORVED_WAITS");
    if (path.isEmpty())
        return;
    QFile waits(path);
    if (waits.open(QIODevice::Append))
        waits.write(QString("%1:%2 %3 %4\n").arg(file).arg(line).arg(took).arg(limit).toUtf8());
}

} // namespace

bool waitFor(const std::function<bool()> &condition, int millis, const char *file, int line)
{
    const qint64 left = waitingLeft();
    if (left <= 0) {
        static const testing::TestInfo *told = nullptr;
        const testing::TestInfo *current = testing::UnitTest::GetInstance()->current_test_info();
        // Only the first refused wait of a test adds a failure; later ones just return false.
        if (told != current)
            ADD_FAILURE_AT(file, line) << "the test has run for " << waitsOfATestMillis / 1000
                                       << " s, and waits no more";
        told = current;
        return false;
    }
    // The condition may be met by another thread or process, which wakes nobody.
    QTimer heartbeat;
    heartbeat.start(2);
    QElapsedTimer took;
    took.start();
    const QDeadlineTimer deadline(std::min<qint64>(millis, left));
    // The first round does not block, so a condition that already holds costs no wait. Later
    // rounds sleep until an event or the heartbeat.
    for (auto flags = QEventLoop::AllEvents;; flags = QEventLoop::WaitForMoreEvents) {
        QCoreApplication::processEvents(flags);
        // Called outside a running event loop, processEvents leaves objects given to deleteLater
        // alive, so they are deleted here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition()) {
            note(file, line, took.elapsed(), millis);
            return true;
        }
        // Checked after the condition, so even a limit of 0 tries it once.
        if (deadline.hasExpired())
            return false;
    }
}

TestRoot::TestRoot()
{
    Log::redirect([this](const QString &line) { log << line; });
    reopen();
}

TestRoot::~TestRoot()
{
    // The root goes while the log is still redirected, so its closing lines are kept; the
    // redirection captures this object and must end before it does.
    root_.reset();
    Log::redirect({});
    if (testing::Test::HasFailure() || qEnvironmentVariableIsSet("NORVED_LOG")) {
        for (const QString &line : std::as_const(log))
            std::fprintf(stderr, "log: %s\n", qPrintable(line.left(300)));
    }
}

void TestRoot::reopen()
{
    // The time is read before the root and its shared instances go. The old root is dropped first
    // so that two never overlap on the same folder.
    const QDateTime now = root_ ? Clock::now() : startTime();
    root_.reset();
    root_ = std::make_unique<Root>(scratchPath("data"));
    Clock::sharedInstance().freeze(now);
}

void TestRoot::selectIdentity(const QString &identityId)
{
    if (!Defaults::text(UD_ACCESS_TOKEN))
        Defaults::setText(UD_ACCESS_TOKEN, "token-of-a-test");
    Defaults::setText(UD_IDENTITY_ID, identityId);
}

QString TestRoot::databasePath() const
{
    return scratchPath("data/norv_ed.sqlite3");
}

QStringList TestRoot::rows(const QString &sql) const
{
    QStringList found;
    const bool ok = Sql(databasePath()).forEach(sql.toStdString(), {}, [&](const SqlRow &row) {
        // The order of the tests decides the text: a row of 7, a blob and a null gives
        // "7|BLOB|NULL".
        QStringList columns;
        for (int i = 0; i < row.columnCount(); ++i)
            columns << (row.integer(i) ? QString::number(*row.integer(i))
                        : row.blob(i)  ? "BLOB"
                                       : row.text(i).value_or("NULL"));
        found << columns.join('|');
    });
    EXPECT_TRUE(ok) << sql.toStdString();
    return found;
}

void TestRoot::execute(const QStringList &statements) const
{
    Sql sql(databasePath());
    for (const QString &statement : statements)
        EXPECT_TRUE(sql.execute(statement.toStdString())) << statement.toStdString();
}
