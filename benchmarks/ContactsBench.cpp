/*
 * Measures how the contact list and the pupils' tree cope with thousands of rows. The two sync
 * figures hold the server's reply back, open the screen, and time from the release until the rows
 * are painted; their baseline inserts the same rows through plain SQLite, so it must come after
 * the client has stored them. The third figure sets 20,000 nodes against 2,000 in the same client
 * code. Each reading has a fresh test app, and medianRun picks one run of five.
 */
#include "Bench.h"
#include "Controllers/ContactController/KNContactMainController.h"
#include "Controllers/ContactController/KNPersonSelectController.h"
#include "Platform/Http.h"
#include "support/TestApp.h"

#include <sqlite3.h>

namespace {

constexpr int runs = 5;

/// Times inserting the rows that the client has stored in `table` into a fresh file with the same table, indexes and
/// durability: one statement, one transaction.
double bareInsertMillis(const TestApp &app, const QString &table)
{
    // Fields are split at '|', so no stored value may contain one.
    std::vector<QByteArrayList> rows;
    for (const QString &row : app.rows("SELECT * FROM " + table))
        rows.push_back(row.toUtf8().split('|'));
    // Indexes carry their table's name in tbl_name too, so this query brings both.
    const QString setUp = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;" +
                          app.rows("SELECT sql FROM sqlite_master WHERE tbl_name='" + table + "'").join(';');
    // The first column is passed as NULL instead of being copied: four columns give (NULL,?,?,?).
    const QString insert = "INSERT INTO " + table + " VALUES (NULL" + QString(",?").repeated(rows[0].size() - 1) + ')';

    sqlite3 *db = nullptr;
    sqlite3_open(qPrintable(app.scratchPath("bare.sqlite3")), &db);
    EXPECT_EQ(sqlite3_exec(db, qPrintable(setUp), nullptr, nullptr, nullptr), SQLITE_OK);
    const double millis = millisOf([&] {
        sqlite3_stmt *statement = nullptr;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, qPrintable(insert), -1, &statement, nullptr);
        for (const QByteArrayList &row : rows) {
            // Parameters count from 1, so skipping field 0 makes field n match the nth question
            // mark. A null pointer binds NULL, and SQLITE_STATIC spares a copy, which is allowed
            // because the rows outlive the statement.
            for (int column = 1; column < row.size(); ++column) {
                sqlite3_bind_text(statement, column, row[column] == "NULL" ? nullptr : row[column].constData(),
                                  int(row[column].size()), SQLITE_STATIC);
            }
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        // Inside the timed part, since the commit is where the data is synced to disk.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(sqlite3_total_changes(db), int(rows.size()));
    sqlite3_close(db);
    return millis;
}

/// From letting the held reply go until the table is painted with its rows.
double replyToPaintMillis(TestApp &app, const QString &pathPiece)
{
    // The table must be on screen and refreshing already, or the wait would end at once.
    TableView *table = app.visible<TableView>().first();
    return millisOf([&] {
        app.server.release(pathPiece);
        EXPECT_TRUE(waitFor([&] { return !table->isRefreshing(); }));
        table->layoutIfNeeded();
        app.window().repaint();
    });
}

/// The run whose ratio is the median.
Measurement medianRun(const std::function<Measurement()> &measure)
{
    std::vector<Measurement> all(runs);
    std::ranges::generate(all, measure);
    // Sorting whole runs keeps the value and the baseline of one run together.
    std::ranges::sort(all, {}, [](const Measurement &run) { return run.value / run.baseline; });
    return all[runs / 2];
}

constexpr int grades = 5;

/// Serves a pupils' tree of `nodes` nodes, in classes of 49.
void servePupils(TestApp &app, int nodes)
{
    const auto item = [](const char *name, int id, int parent) {
        return QJsonObject{{"selectText", name + QString::number(id)},
                           {"selectValue", QString::number(id)},
                           {"parentValue", QString::number(parent)}};
    };
    // 20,000 nodes make 400 classes, 5 grades and 19,595 pupils.
    const int classes = nodes / 50;
    QJsonArray groups, pupils;
    for (int grade = 1; grade <= grades; ++grade)
        groups.append(item("年级", grade, 0));
    // Of 400 classes, numbers 0 to 79 fall to grade 1 and the next 80 to grade 2.
    for (int i = 0; i < classes; ++i)
        groups.append(item("班级", 1000 + i, 1 + i * grades / classes));
    // Among 19,595 pupils, number 48 gets 48 * 400 / 19,595 = 0 and so class 1000; number 49 gets
    // 1 and class 1001.
    for (int i = 0, count = nodes - int(groups.size()); i < count; ++i)
        pupils.append(item("学生", 100'000 + i, 1000 + i * classes / count));
    app.server.replace("getGradeAndClassSelectItems", sandbox::Reply::json(groups));
    app.server.replace("getAllStuByTechId", sandbox::Reply::json(pupils));
}

void openPupils(TestApp &app)
{
    app.open<KNPersonSelectController>([](auto &picker) { picker.inParam_type = "2"; });
}

Measurement syncContacts()
{
    TestApp app;
    app.signIn();
    QJsonArray list;
    for (int i = 0; i < 5000; ++i) {
        const QString id = QString::number(100'000 + i);
        list.append(QJsonObject{{"asc", QString(QChar('A' + i % 26))},
                                {"name", "联系人" + id},
                                {"selfIntro", "三年级二班家长"},
                                {"userIdenId", id},
                                {"relationship", "0"},
                                {"headImg", app.school.headUrl(id)},
                                {"type", "friend"}});
    }
    app.server.replace("getContactList", sandbox::Reply::json(list));
    // Must come before the tap, or the reply could arrive before the clock starts.
    app.server.hold("getContactList");
    app.tap("通讯录");
    const double millis = replyToPaintMillis(app, "getContactList");
    EXPECT_TRUE(app.shows("联系人100000"));
    return {millis, bareInsertMillis(app, "contact")};
}

Measurement syncTree()
{
    TestApp app;
    app.signIn();
    servePupils(app, 20'000);
    app.server.hold("getAllStuByTechId");
    openPupils(app);
    const double millis = replyToPaintMillis(app, "getAllStuByTechId");
    EXPECT_EQ(app.rows("SELECT Count(*) FROM selectpersonnode"), QStringList{"20000"});
    return {millis, bareInsertMillis(app, "selectpersonnode")};
}

double loadOpenAndSelectAllMillis(int nodes)
{
    TestApp app;
    app.signIn();
    servePupils(app, nodes);
    const double millis = millisOf([&] {
        openPupils(app);
        // From the last, so that the others stay on screen.
        for (int grade = grades; grade > 0; --grade) {
            app.tap("年级" + QString::number(grade));
            app.tap("选择年级" + QString::number(grade));
        }
    });
    // Grades, classes and pupils all count, so the taps must have selected the whole tree.
    EXPECT_EQ(app.rows("SELECT Count(*) FROM selectpersonnode WHERE selected='true'").join(""), QString::number(nodes));
    return millis;
}

const Figure contactsFigure("sync-contacts", 5, [] { return medianRun(syncContacts); });
const Figure treeFigure("sync-tree", 5, [] { return medianRun(syncTree); });
// With ten times the nodes, work that grows in step gives a ratio near 10; quadratic growth would
// near 100, far over the limit of 12.
const Figure growthFigure("tree-growth", 12, [] {
    return medianRun([] { return Measurement{loadOpenAndSelectAllMillis(20'000), loadOpenAndSelectAllMillis(2000)}; });
});

} // namespace
