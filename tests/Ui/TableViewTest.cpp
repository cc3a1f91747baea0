/*
 * Runs a table over a list of strings and checks both what it shows and how much work it does.
 * Numbers counts the calls that the table makes to it, so a test can tell a row that was kept from
 * one that was measured or filled again. The table does not watch the list: a test changes the
 * rows first and then tells the table.
 */
#include "Ui/TableScreen.h"
#include "Ui/TextField.h"
#include "support/TestApp.h"

using testing::ElementsAre;

namespace {

struct Numbers : TableScreen {
    QStringList rows;
    QStringList selected;
    int measured = 0, filled = 0, scrolls = 0;
    bool uneven = false;

    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            rows << "row " + QString::number(i);
    }
    int numberOfRows(int) override { return int(rows.size()); }
    // The comma counts the call and then yields the height. Uneven rows repeat 30, 55, 80, 105,
    // 130, so row 7 is 30 + 2 * 25 = 80 high.
    int heightForRow(IndexPath path) override { return ++measured, uneven ? 30 + path.row % 5 * 25 : 44; }
    void didSelectRow(IndexPath path) override { selected << rows[path.row]; }
    void scrollViewDidScroll() override { ++scrolls; }
    TableCell *cellForRow(IndexPath path) override
    {
        ++filled;
        TableCell *cell = tableView()->dequeue();
        cell->textLabel()->setText(rows[path.row]);
        return cell;
    }
};

} // namespace

TEST(TableView, KeepsCellsForVisibleRowsOnly)
{
    TestApp app;
    auto *list = app.open<Numbers>([](Numbers &screen) { screen.fill(50'000); });
    list->tableView()->scrollToRow({0, 31'000}, TableView::Position::Top);
    app.wheel(5);
    app.tap("row 31015");
    EXPECT_THAT(list->selected, ElementsAre("row 31015"));
    EXPECT_LT(list->findChildren<Label *>().size(), 20);
    // Without an estimate each row is measured once, and neither the scrolling nor the tap
    // measures again.
    EXPECT_EQ(list->measured, 50'000);
}

TEST(TableView, MeasuresRowsAsTheyComeWithoutMovingWhatIsBeingRead)
{
    TestApp app;
    auto *list = app.open<Numbers>([](Numbers &screen) {
        screen.fill(10'000);
        screen.uneven = true;
        screen.tableView()->setEstimatedRowHeight(50);
        screen.tableView()->scrollToBottom();
    });
    TableView *table = list->tableView();
    // QRect::bottom() is the last pixel inside the rectangle, hence height() - 1.
    EXPECT_EQ(table->visibleCell({0, 9'999})->geometry().bottom(), table->height() - 1);
    EXPECT_LT(list->measured, 30);
    const TableCell *read = table->visibleCell({0, 9'995});
    const int before = read->y();
    app.drag({100, 200}, {100, 350});
    // The drag brings in rows above whose real heights differ from the estimate: row 9994 is 130
    // high, not 50. Unless the offset makes up for that, the row being read would jump by the
    // difference instead of moving by exactly 150.
    EXPECT_EQ(read->y(), before + 150);
    EXPECT_TRUE(list->selected.isEmpty());
}

TEST(TableView, FollowsSingleChangesWithoutRefillingTheRest)
{
    TestApp app;
    auto *list = app.open<Numbers>([](Numbers &screen) { screen.fill(4); });
    list->filled = 0;
    list->rows.move(3, 0);
    // The list must already be in its new order here, since the table may ask for the moved row.
    list->tableView()->moveRow({0, 3}, {0, 0});
    list->rows.insert(1, "row new");
    list->tableView()->insertRow({0, 1});
    app.tap("row 2");
    EXPECT_THAT(app.texts().filter("row"), ElementsAre("row 3", "row new", "row 0", "row 1", "row 2"));
    // "row 2" now has index 4; a cell that kept its old index 3 would have selected "row 1".
    EXPECT_THAT(list->selected, ElementsAre("row 2"));
    // Refilling the whole table would take at least five fills.
    EXPECT_EQ(list->filled, 2);

    // A source that forgets to say so is not asked for a row that it no longer has.
    list->rows.clear();
    app.wheel(1);
    EXPECT_TRUE(app.lacks("row"));
}

TEST(TableView, AReloadKeepsFocusAndIsNoScroll)
{
    TestApp app;
    auto *list = app.open<Numbers>([](Numbers &screen) { screen.fill(3); });
    auto *field = new TextField(nullptr, "备注");
    field->resize(120, 30);
    list->tableView()->visibleCell({0, 1})->setAccessoryView(field);
    app.fill("备注", "写到");
    // The reload falls in the middle of typing; the field in the cell must keep both its text and
    // the focus.
    list->tableView()->reloadData();
    app.type("一半");
    app.type("了");
    EXPECT_EQ(field->text(), "写到一半了");
    EXPECT_EQ(list->scrolls, 0);
}

TEST(TableView, RefreshesByPullKeyAndCode)
{
    TestApp app;
    auto *list = app.open<Numbers>([](Numbers &screen) { screen.fill(3); });
    TableView *table = list->tableView();
    int refreshes = 0;
    table->setRefreshAction([&] { ++refreshes; });
    // A pull of 60 is too short to refresh, while one of 160 is enough.
    app.drag({100, 100}, {100, 160});
    EXPECT_EQ(refreshes, 0);
    app.drag({100, 100}, {100, 260});
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(app.shows("加载中,请稍候...."));
    app.press(Qt::Key_F5);
    // Neither F5 nor this call runs the action at once during a refresh; after settling, the two
    // together have run it one more time.
    table->startRefreshing();
    EXPECT_EQ(refreshes, 1);
    app.settle();
    EXPECT_EQ(refreshes, 2);
    table->stopRefreshing();
    EXPECT_TRUE(app.lacks("加载中"));
    EXPECT_EQ(table->contentOffset(), 0);
    // With the refresh stopped, F5 runs the action without a settle in between.
    app.press(Qt::Key_F5);
    EXPECT_EQ(refreshes, 3);
}
