/*
 * Tests the app tab: which apps become tiles, when the list is asked for again, and what a late or
 * useless reply may change. The fixture signs in, offer sets the list that the server gives next,
 * and comeBack moves the clock and reopens the tab, which is the moment when an old list is
 * fetched anew. Tiles are compared by name and in order.
 */
#include "Controllers/AppController/AppTile.h"
#include "Controllers/AppController/KNUpRightMenuController.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "sandbox/AppDesk.h"
#include "support/TestApp.h"

using testing::ElementsAre;

namespace {

struct AppCentre : testing::Test {
    TestApp app;

    AppCentre() { app.signIn(); }
    QStringList tiles() const
    {
        QStringList names;
        for (const AppTile *tile : app.visible<AppTile>())
            names << tile->accessibleName();
        return names;
    }
    void comeBack(qint64 millisLater = 0)
    {
        // The clock has to move before the tab is left and shown again, since it is on showing
        // that the age of the list counts.
        Clock::sharedInstance().jump(millisLater);
        app.tap("我");
        app.tap("应用");
    }
    void offer(const QByteArray &apps)
    {
        app.server.answer("getApps", R"([{"id":1,"name":"甲组","appList":[)" + apps + "]}]");
    }
};

} // namespace

TEST_F(AppCentre, PlacesEachAppByItsFlags)
{
    // A flag of 8502 or 8501, as number or text, makes a tile; with 0 only a recommended app is
    // offered, under 推荐应用. App a is recommended too but must not appear twice.
    offer(
        R"({"id":1,"name":"a","shortcutFlag":8502,"recommendFlag":1},{"id":2,"name":"b","shortcutFlag":0,"recommendFlag":1},
             {"id":3,"name":"c","shortcutFlag":0},{"id":4,"name":"d","shortcutFlag":"8501"})");
    app.tap("应用");
    EXPECT_THAT(tiles(), ElementsAre("a", "d", "添加应用"));
    app.tap("推荐应用");
    EXPECT_THAT(tiles(), ElementsAre("a", "d", "添加应用", "b"));
    app.tap("b");
    EXPECT_TRUE(app.shows("暂时无法启动该模块,请尝试重新登录或稍候再试."));
    app.tap("OK");
    app.tap("菜单");
    EXPECT_TRUE(app.top<KNUpRightMenuController>());
    app.press(Qt::Key_Escape);

    offer(R"({"id":4,"name":"d2","shortcutFlag":"0","url":"PRAVEK://home?x=1"})");
    // Exactly four hours still count as fresh; the one millisecond added below makes the list old.
    comeBack(14'400'000);
    EXPECT_EQ(app.server.count("getApps"), 1);
    comeBack(1);
    EXPECT_THAT(tiles(), ElementsAre("d2", "添加应用"));
    EXPECT_TRUE(app.lacks("推荐应用"));
    app.tap("d2");
    // The address given with the app is replaced altogether: its path and query go and the token
    // takes their place.
    EXPECT_THAT(app.openedUrls, ElementsAre("pravek://" + *Defaults::text("access_token")));
}

TEST_F(AppCentre, AsksAgainWhileItHasNothingAndNeverTradesItsListForRubbish)
{
    app.server.fail("getApps");
    app.tap("应用");
    EXPECT_EQ(app.server.count("getApps"), 1);
    app.tap("添加应用");
    EXPECT_TRUE(app.shows("没有获取到应用组信息."));
    app.tap("OK");
    app.server.restore("getApps");
    app.tap("完成");
    const QStringList fetched = tiles();
    EXPECT_TRUE(fetched.contains("通知公告"));

    // None of these bodies is a list of groups, so the old tiles stay. The empty array further
    // down is a valid answer and does clear them.
    for (const char *body : {R"({"resultCode":"501"})", "<html>", "", "[1,2]", R"([{"error":1}])"}) {
        app.server.answer("getApps", body);
        app.server.forgetRequests();
        comeBack(14'400'001);
        EXPECT_EQ(app.server.count("getApps"), 1);
        EXPECT_EQ(tiles(), fetched) << body;
    }
    app.server.answer("getApps", "[]");
    comeBack(14'400'001);
    EXPECT_THAT(tiles(), ElementsAre("添加应用"));
}

TEST_F(AppCentre, SwitchesChangeTheGridAndItsOrder)
{
    // The expected order b, c, a is that of the sort values compared as text: "10" < "2" < "9".
    // The ids "007" and 7 have to stay two apps.
    offer(
        R"({"id":"007","name":"a","sort":9,"shortcutFlag":8502},{"id":7,"name":"b","sort":10,"shortcutFlag":8501},{"id":"x","name":"c","sort":2})");
    app.tap("应用");
    app.tap("添加应用");
    EXPECT_THAT(app.texts(), testing::IsSupersetOf({"b", "c", "a"}));
    EXPECT_THAT(app.texts().filter(QRegularExpression("^[abc]$")), ElementsAre("b", "c", "a"));
    // App a goes off and on again and c goes on, so all three end up as tiles.
    for (const char *name : {"a", "c", "a"}) {
        app.advance(1);
        app.tap(name);
    }
    app.tap("完成");
    EXPECT_THAT(tiles(), ElementsAre("b", "c", "a", "添加应用"));
    EXPECT_EQ(app.server.count("getApps"), 1);
}

TEST_F(AppCentre, ALateReplyFillsTheGroupThatIsSelectedByThen)
{
    app.tap("应用");
    app.tap("添加应用");
    // The list grows old while the chooser is open, so choosing a group asks again; the held reply
    // arrives when another group is selected.
    Clock::sharedInstance().jump(14'400'001);
    app.server.hold("getApps");
    app.tap("班级管理");
    app.tap("校园服务");
    app.server.release("getApps");
    EXPECT_TRUE(app.lacks("班级相册"));
    EXPECT_TRUE(app.shows("校园视频"));
}

TEST_F(AppCentre, IconsAreStoredOnceAndNeverLandOnAnotherApp)
{
    offer(R"({"id":1,"name":"a","shortcutFlag":8501,"imgPath":")" + app.school.headUrl("1002").toUtf8() + R"(?v=2"})");
    app.server.hold("head/1002.png");
    app.tap("应用");
    offer(R"({"id":2,"name":"b","shortcutFlag":8501})");
    comeBack(14'400'001);
    app.server.release("head/1002.png");
    app.settle();
    // App b has no picture of its own, so its tile must still show the placeholder after the icon
    // meant for app a has arrived.
    EXPECT_EQ(dynamic_cast<ImageView *>(app.visible<AppTile>().first()->children().first())->image().name(),
              "appinfo_icon");

    app.server.restore("getApps");
    comeBack(14'400'001);
    // The list and its icons were fetched just before, so after a restart both have to come from
    // storage without a request.
    app.restart();
    app.server.forgetRequests();
    app.tap("应用");
    EXPECT_TRUE(app.shows("通知公告"));
    EXPECT_EQ(app.server.count("/icon/") + app.server.count("getApps"), 0);
}
