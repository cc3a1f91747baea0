/*
 * Walks through the settings of a signed-in teacher and checks three places against each other:
 * what the screen shows, what the local database or defaults keep, and what the platform was sent.
 * Several tests hold a reply, leave the screen or change identity, and then release it to see
 * where the late answer lands. The last test follows the personal page through cached, expired and
 * failed loads.
 */
#include "Controllers/LoginController/KNLoginController.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "Service/KNProfileService.h"
#include "Ui/Switch.h"
#include "Ui/TableCell.h"
#include "sandbox/AccountDesk.h"
#include "support/TestApp.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Each test begins on the settings screen of identity 1001. Opening it already has an effect of
// its own, on automatic login.
struct Settings : testing::Test {
    TestApp app;

    Settings()
    {
        app.signIn();
        app.tap("我");
        app.tap("设置");
    }
    QString stored(const QString &columns) const
    {
        return app.rows("SELECT " + columns + " FROM setting WHERE dataOwner='1001'").join(';');
    }
    QString checked() const
    {
        QString titles;
        // The titles of all checked rows are joined, so two checkmarks at once would also fail a
        // comparison with one title.
        for (TableCell *cell : app.visible<TableCell>())
            titles += cell->accessory() == TableCell::Accessory::Checkmark ? cell->textLabel()->text() : "";
        return titles;
    }
    void changePassword(const QString &old, const QString &wanted, const QString &repeated)
    {
        app.fill("原密码", old);
        app.fill("新密码", wanted);
        app.fill("确认密码", repeated);
        app.tap("提交");
    }
};

} // namespace

TEST_F(Settings, TheFirstVisitTurnsAutomaticLoginOffUntilTheSwitchIsUsed)
{
    // The visit made by the fixture is enough to set this.
    EXPECT_EQ(Defaults::flag("notAutoLogin"), true);
    app.tap("自动登录");
    app.restart();
    app.tap("我");
    app.tap("设置");
    EXPECT_TRUE(app.visible<Switch>().first()->isOn());
    app.tap("退出登录");
    // Automatic login is still switched on here, but signing out has to outlast it.
    app.restart();
    EXPECT_TRUE(app.top<KNLoginController>());
}

TEST_F(Settings, QuietHoursAreStoredAsTheyArePicked)
{
    app.tap("免打扰");
    EXPECT_TRUE(app.lacks("23:00"));
    app.tap("开启免打扰");
    app.tap("开始时间");
    const auto centre = [&](const QString &wheel) {
        const QWidget *found = app.find(wheel);
        return found->mapTo(&app.window(), found->rect().center());
    };
    app.wheel(-2, centre("时"));
    // Wheel and drag are both tried, one on each column, and both must end on a whole value.
    app.drag(centre("分"), centre("分") - QPoint(0, 72));
    app.tap("好的");
    EXPECT_TRUE(app.shows("22:02"));
    // A cancelled choice must leave the stored end time as it was.
    app.tap("结束时间");
    app.tap("取消");
    EXPECT_EQ(stored("dndSwitch, startTime, endTime"), "1|22:02|06:00");
    app.tap("开启免打扰");
    // Switching off keeps the times for the next use.
    EXPECT_EQ(stored("dndSwitch, startTime"), "0|22:02");
}

TEST_F(Settings, TheFriendPolicyMovesOnlyWhenThePlatformAgrees)
{
    app.tap("加好友设置");
    // The platform and the local table number the policies differently: asking for verification is
    // sent as 0 but kept as 1, letting anyone in is sent as 1 and kept as 0, and refusing is 2 in
    // both.
    for (const auto &[row, sent, kept] :
         {std::tuple("需要验证", "0", "1"), {"拒绝任何人", "2", "2"}, {"允许任何人", "1", "0"}}) {
        app.tap(row);
        EXPECT_EQ(checked(), row);
        EXPECT_EQ(app.school.desk<sandbox::AccountDesk>().friendPolicy("1001"), sent);
        EXPECT_EQ(stored("addFriendOption"), kept);
    }
    app.server.answer("updateFriendsValid", R"({"resultCode":500})");
    app.tap("需要验证");
    EXPECT_TRUE(app.shows("修改失败，请稍后重试"));
    app.tap("OK");
    EXPECT_EQ(checked(), "允许任何人");

    app.server.restore("updateFriendsValid");
    app.server.hold("updateFriendsValid");
    app.tap("拒绝任何人");
    // A tap while a change is under way sends nothing. The count of 5 is three from the loop, the
    // refused one and the held one, whose reply still takes effect after the screen has closed.
    app.tap("需要验证");
    app.tap("返回");
    app.server.release("updateFriendsValid");
    app.tap("加好友设置");
    EXPECT_EQ(checked(), "拒绝任何人");
    EXPECT_EQ(app.server.count("updateFriendsValid"), 5);
}

TEST_F(Settings, TheMessageWatchOptionIsLocal)
{
    app.tap("消息查看设置");
    EXPECT_EQ(checked(), "查看全部");
    app.tap("只看通知");
    EXPECT_EQ(checked(), "只看通知");
    EXPECT_EQ(stored("messageWatchOption"), "1");
}

TEST_F(Settings, APasswordChangeChecksItsRulesInOrder)
{
    app.tap("修改密码");
    const QString tooLong(21, 'a');
    // Each row meets the rules before its own and breaks that one. "12345" is a character short
    // and its new password is too short as well, but the first complaint wins. The last row passes
    // the local rules and is refused by the platform, hence the single request.
    const QString cases[][4] = {
        {"", "", "", "请输入原密码!"},
        {"1", "", "", "请输入新密码!"},
        {"1", "2", "", "请输入确认密码!"},
        {"12345", "2", "3", "原密码请输入6-20位字符!"},
        {"123456", tooLong, "3", "新密码请输入6-20位字符!"},
        {"123456", "abcdef", tooLong, "确认密码请输入6-20位字符!"},
        {"123456", "abcdef", "abcdeg", "输入的密码不一致，请重新输入!"},
        {"wrong one", "abcdef", "abcdef", "设置密码失败，请确认您的原密码，新密码不能与原密码一致!"},
    };
    for (const auto &[old, wanted, repeated, complaint] : cases) {
        changePassword(old, wanted, repeated);
        EXPECT_TRUE(app.shows(complaint));
        app.tap("OK");
    }
    EXPECT_EQ(app.server.count("updatePassword"), 1);
    EXPECT_EQ(Defaults::text("orginPassWord"), "123456");
    changePassword("123456", "abcdef", "abcdef");
    app.tap("OK");
    EXPECT_TRUE(app.shows("退出登录"));
}

TEST_F(Settings, AChangedPasswordIsStoredEvenIfTheScreenHasClosed)
{
    // Switched on so that the restart signs in with whatever password was stored. The space, the +
    // and the Chinese characters must survive both the sending and the storing.
    app.tap("自动登录");
    app.tap("修改密码");
    app.server.hold("updatePassword");
    changePassword("123456", "新的 pass+1", "新的 pass+1");
    EXPECT_TRUE(app.lacks("提交"));
    app.tap("关闭");
    app.server.release("updatePassword");
    EXPECT_TRUE(app.shows("密码修改成功，您可以使用新密码登录了!"));
    EXPECT_EQ(Defaults::text("orginPassWord"), "新的 pass+1");
    app.restart();
    EXPECT_TRUE(app.shows("通讯录"));
}

TEST_F(Settings, AReplyForTheFormerIdentityIsNotStoredUnderTheNew)
{
    app.server.hold("getPersonalInfo");
    // The callback writes here by reference, so the held reply has to be released and settled
    // before the test ends.
    QList<bool> outcomes;
    KNProfileService::sharedInstance().getPersonalInfo([&](bool success, const KNProfile &) { outcomes << success; });
    app.tap("切换身份");
    EXPECT_TRUE(app.lacks("返回"));
    app.tap("学生家长-青禾实验小学");
    app.server.release("getPersonalInfo");
    app.settle();
    // The caller is told of a failure, though the platform answered properly.
    EXPECT_THAT(outcomes, ElementsAre(false));
    EXPECT_THAT(app.rows("SELECT 1 FROM profile WHERE dataOwner='1901' AND profileName='selfIntro'"), IsEmpty());
    app.tap("我");
    EXPECT_TRUE(app.shows("王一诺的妈妈"));
}

TEST_F(Settings, ChangingIdentityNeverStrandsTheUser)
{
    // An empty body, an empty list and an identity of type -2 leave nothing to choose from, and
    // the user must land on the login screen.
    for (const char *body : {"", "[]", R"([{"id":5,"type":"-2"}])"}) {
        app.server.answer("getShortIdentityList", body);
        app.tap("切换身份");
        // An alert does not have to appear in each case.
        if (app.window().topOverlay())
            app.tap("OK");
        ASSERT_TRUE(app.top<KNLoginController>()) << body;
        app.server.restore("getShortIdentityList");
        app.signIn();
        app.tap("我");
        app.tap("设置");
    }
    app.tap("退出登录");
    app.signIn("colleague");
    app.tap("我");
    app.tap("设置");
    EXPECT_TRUE(app.lacks("切换身份"));
}

TEST(PersonalPage, KeepsItsValuesThroughBadRepliesAndRefreshesTwiceADay)
{
    TestApp app;
    app.signIn();
    app.tap("我");
    EXPECT_THAT(app.rows("SELECT headPhoto FROM profile WHERE profileName='headPhotoUrl'"), ElementsAre("BLOB"));
    app.tap("个人信息");
    EXPECT_TRUE(app.shows("13800001001"));
    app.tap("返回");
    EXPECT_EQ(app.server.count("getPersonalInfo"), 1);

    app.server.answer("getPersonalInfo", R"({"resultCode":"501"})");
    // One millisecond more than twelve hours, which makes the stored profile due for a refresh.
    Clock::sharedInstance().jump(43'200'001);
    app.tap("个人信息");
    app.tap("返回");
    EXPECT_TRUE(app.shows("个人获取失败,请重新登录获取."));
    app.tap("OK");
    app.tap("个人信息");
    // The failed refresh has not wiped the earlier values.
    EXPECT_TRUE(app.shows("三年级二班班主任"));

    app.server.restore("getPersonalInfo");
    app.restart();
    app.server.forgetRequests();
    app.tap("我");
    // The head picture was stored as a blob on the first visit, so the restarted app need not
    // fetch it.
    EXPECT_EQ(app.server.count("head/1001"), 0);
}
