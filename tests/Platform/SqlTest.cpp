/*
 * Runs Sql and Transaction on a database of each test's own. What was stored is read back through
 * root rather than through sql, so committed() shows what a commit has made visible and not what
 * an open transaction still holds.
 */
#include "Platform/Sql.h"
#include "support/TestRoot.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct SqlTest : testing::Test {
    TestRoot root;
    // Declared after root, whose path it needs, and so destroyed before it.
    Sql sql{root.databasePath()};

    // UNIQUE gives the tests a statement that fails on demand: adding the same value twice.
    SqlTest() { sql.execute("CREATE TABLE t (v UNIQUE)"); }
    bool add(const SqlValue &value) { return sql.execute("INSERT INTO t VALUES (?)", {value}); }
    QStringList committed() const { return root.rows("SELECT v FROM t ORDER BY rowid"); }
};

} // namespace

TEST_F(SqlTest, KeepsTypesAndTellsEmptyFromNull)
{
    for (const SqlValue &value :
         SqlValues{QString(), std::nullopt, 9'007'199'254'740'993, "它's'); DROP TABLE t;--", QByteArray()})
        EXPECT_TRUE(add(value));
    EXPECT_THAT(committed(), ElementsAre("", "NULL", "9007199254740993", "它's'); DROP TABLE t;--", "BLOB"));
    EXPECT_THAT(root.rows("PRAGMA journal_mode"), ElementsAre("wal"));
    EXPECT_EQ(sql.scalar("PRAGMA synchronous").row, 2);
}

TEST_F(SqlTest, TellsAFailureFromNoRowAndLogsIt)
{
    EXPECT_TRUE(sql.scalar("SELECT v FROM t").noRow());
    EXPECT_FALSE(sql.scalar("SELECT v FROM missing").ok);
    EXPECT_TRUE(root.logged("no such table: missing"));
}

TEST_F(SqlTest, AVisitorMayRunItsOwnStatement)
{
    add(1);
    add(2);
    int pairs = 0;
    sql.forEach("SELECT v FROM t", {},
                [&](const SqlRow &) { sql.forEach("SELECT v FROM t", {}, [&](const SqlRow &) { ++pairs; }); });
    // Two outer rows times two inner rows; an inner run that disturbed the outer one would change
    // the count.
    EXPECT_EQ(pairs, 4);
}

TEST_F(SqlTest, NestedTransactionsCommitOnlyWithTheOutermost)
{
    Transaction outer(sql);
    Transaction inner(sql);
    add(1);
    EXPECT_TRUE(inner.commit());
    EXPECT_THAT(committed(), IsEmpty());
    EXPECT_TRUE(outer.commit());
    EXPECT_THAT(committed(), ElementsAre("1"));
}

TEST_F(SqlTest, AFailedStatementOrAnAbandonedScopeUndoesEverything)
{
    const std::function<void()> mishaps[] = {[&] { add(1); }, [&] { const Transaction abandoned(sql); }};
    for (const auto &mishap : mishaps) {
        Transaction outer(sql);
        add(1);
        mishap();
        // 2 is not in the table yet, so the refusal comes from the spoilt transaction and not from
        // UNIQUE.
        EXPECT_FALSE(add(2));
        EXPECT_FALSE(outer.commit());
        EXPECT_THAT(committed(), IsEmpty());
    }
    EXPECT_TRUE(add(3));
    EXPECT_THAT(committed(), ElementsAre("3"));
}
