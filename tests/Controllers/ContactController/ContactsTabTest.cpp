/*
 * Uses the contacts tab as a person would, with taps, drags and wheel turns, and checks the rows,
 * index letters, badges and pictures that result. Held replies and clock jumps stage the moments
 * in between, such as a first fetch under way or a list past its age. Request counts tell rows
 * shown from what was already loaded apart from rows fetched again.
 */
#include "Controllers/ContactController/ContactCell.h"
#include "Controllers/ContactController/ContactFixture.h"
#include "Controllers/ContactController/KNContactMainController.h"
#include "Controllers/MainController/KNTabBarViewController.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"

namespace {

class ContactsTab : public ContactFixture {
protected:
    // Dereferenced without a check, so the contacts screen has to be on top whenever this or
    // tabBadge is called.
    KNContactMainController &tab() { return *app.top<KNContactMainController>(); }
    QString tabBadge() { return tab().tabBarController()->tabBar()->items()[2].badgeValue; }
    qsizetype dots() { return std::ranges::count_if(app.visible<ContactCell>(), &ContactCell::showsBadge); }
};

} // namespace

TEST_F(ContactsTab, ListsTheChosenGroupAndKeepsTheChoiceThroughScrolling)
{
    app.tap("通讯录");
    EXPECT_TRUE(app.shows("音乐老师，带校合唱团"));
    app.tap("同事");
    EXPECT_TRUE(app.lacks("刘思琪"));
    app.tap("L");
    EXPECT_EQ(app.visible<ContactCell>().first()->textLabel()->text(), "李建国");
    app.wheel(-100);
    EXPECT_EQ(app.find("同事")->accessibleDescription(), "已选中");
    app.tap("家长");
    EXPECT_TRUE(app.shows("班家长"));
    EXPECT_TRUE(app.lacks("老师"));
    // Three groups were shown from one fetch: changing the group filters the loaded list and asks
    // for nothing.
    EXPECT_EQ(server.count("getContactList"), 1);
}

TEST_F(ContactsTab, FilesWhatIsNoCapitalLetterLast)
{
    QJsonArray list;
    // A and the two Cs are single capitals. b, the empty string, AB and # are not, which makes the
    // four rows of the last section. The growing list size doubles as a distinct id for each
    // person.
    for (const char *letter : {"C", "b", "A", "", "AB", "C", "#"})
        list.append(QJsonObject{{"asc", letter}, {"userIdenId", list.size()}, {"relationship", "0"}});
    server.replace("getContactList", sandbox::Reply::json(list));
    app.tap("通讯录");
    EXPECT_EQ(tab().indexTitles, (QStringList{"A", "C", "#"}));
    EXPECT_EQ(tab().numberOfRows(5), 2);
    EXPECT_EQ(tab().numberOfRows(6), 4);
}

TEST_F(ContactsTab, SpinsThroughTheFirstFetchAndRefreshesOnDemandAndByAge)
{
    // With the first reply held there are no contacts yet, so the fixed rows and the spinner have
    // to appear without them.
    server.hold("getContactList");
    app.tap("通讯录");
    EXPECT_TRUE(app.shows("新朋友"));
    EXPECT_TRUE(tab().tableView()->isRefreshing());
    release("getContactList");
    EXPECT_FALSE(tab().tableView()->isRefreshing());

    // The pull sends a second request; its failure must leave the rows of the first in place.
    server.fail("getContactList");
    app.drag({180, 150}, {180, 400});
    EXPECT_EQ(server.count("getContactList"), 2);
    EXPECT_TRUE(app.shows("刘思琪"));

    server.answer("getContactList", "[]");
    app.tap("消息");
    // One millisecond past the age limit, returning to the tab fetches without being asked. The
    // empty list it gets is fresh in turn, so choosing a group afterwards leaves the count at 3.
    Clock::sharedInstance().jump(TWELVE_HOURS * 1000 + 1);
    app.tap("通讯录");
    EXPECT_TRUE(app.lacks("刘思琪"));
    app.tap("同事");
    EXPECT_EQ(server.count("getContactList"), 3);
}

TEST_F(ContactsTab, OffersTheGroupsOfTheIdentity)
{
    for (const auto &[type, titles] :
         {std::pair{"2", "好友 教师"}, {"5", "好友 教师 家长"}, {"3", "好友"}, {"-2", "好友"}}) {
        Defaults::setText(UD_IDENTITY_TYPE, type);
        app.open<KNContactMainController>();
        // The pattern also lets through texts that begin with Title, so a segment left with such a
        // caption would spoil the comparison.
        EXPECT_EQ(app.texts().filter(QRegularExpression("^(好友|教师|同事|家长|Title.*)$")).join(' '), titles);
    }
    // The last pass of the loop left the identity type at -2, and it is this identity that gets
    // the notice instead of the page.
    app.tap("师生圈");
    EXPECT_TRUE(app.shows("加入所在学校，才可以浏览更多精彩哦。"));
    app.tap("知道了");
    EXPECT_TRUE(app.top<KNContactMainController>());
}

TEST_F(ContactsTab, DownloadsEachPictureOnceForItsOwnPerson)
{
    server.answer("getContactList", QString(R"([{"userIdenId":1002,"relationship":"0","headImg":"%1?v=2"},
                                                {"userIdenId":1003,"relationship":"1","headImg":""}])")
                                        .arg(app.school.headUrl("1002"))
                                        .toUtf8());
    // Holding the picture of 1002 lets the group change first, so the reply arrives when the
    // visible row belongs to 1003, who has no picture and must keep the default icon.
    server.hold("head/1002");
    app.tap("通讯录");
    app.tap("同事");
    release("head/1002");
    EXPECT_EQ(app.visible<ContactCell>().last()->imageView()->image().name(), "contact_icon");

    app.tap("好友");
    EXPECT_EQ(app.rows("SELECT headPhoto FROM contact ORDER BY id"), (QStringList{"BLOB", "NULL"}));
    // Each row that asked while the first was held downloads it; once stored, nobody does.
    const int downloads = server.count("head/1002");
    // After the restart the picture has to come from the stored BLOB, as the download count may
    // not grow.
    app.restart();
    app.tap("通讯录");
    EXPECT_EQ(app.visible<ContactCell>().last()->imageView()->image().pixels().size(), QSize(80, 80));
    EXPECT_EQ(server.count("head/1002"), downloads);
}

TEST_F(ContactsTab, TheBadgeFollowsThePollWhichEndsWithTheTabBar)
{
    app.tap("通讯录");
    EXPECT_EQ(tabBadge(), "3");
    EXPECT_EQ(dots(), 1);

    server.fail("getRequestCount");
    // The poll is not due after 19,999 ms but has run by 21,000 ms. Its failure clears the badge
    // instead of leaving the old number.
    app.advance(19'999);
    EXPECT_EQ(tabBadge(), "3");
    app.advance(1001);
    EXPECT_EQ(tabBadge(), "");
    EXPECT_EQ(dots(), 0);

    server.answer("getRequestCount", R"({"resultCode":200,"msg":"120"})");
    app.advance(21'000);
    EXPECT_EQ(tabBadge(), "120");
    EXPECT_EQ(dots(), 1);

    // Replacing the root removes the tab bar. A minute would hold two more polls, yet the count
    // stays at 3: the first, the failed one and the one that brought 120.
    app.window().setRoot(new Screen);
    app.advance(60'000);
    EXPECT_EQ(server.count("getRequestCount"), 3);
}

TEST_F(ContactsTab, AHeadWhoseRowIsGoneIsStillStored)
{
    server.answer(
        "getContactList",
        QString(R"([{"userIdenId":1002,"relationship":"0","headImg":"%1"}])").arg(app.school.headUrl("1002")).toUtf8());
    server.hold("head/1002");
    app.tap("通讯录");
    app.tap("同事");
    // Stops the test here if no download is under way, since the release below would then prove
    // nothing.
    ASSERT_EQ(server.heldCount(), 1);
    app.tap("好友");
    // Leaving the tab hides every row of it, which stops only the pictures that are just shown.
    app.tap("消息");
    release("head/1002");
    EXPECT_EQ(app.rows("SELECT headPhoto FROM contact"), QStringList{"BLOB"});
}
