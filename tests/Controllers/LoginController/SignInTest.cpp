/*
 * Follows a user from the first launch through the grant, the identity list and the selection into
 * the tab bar, and later through the renewal of an old token. The tests break single steps at the
 * sandbox server, then check the message shown and what Defaults holds afterwards. app.restart
 * plays a new launch on the stored settings, and app.signIn goes the whole way in one call. The
 * clock is jumped to age a token and advanced to let timeouts and polls come due.
 */
#include "Controllers/Base/KNBaseViewController.h"
#include "Controllers/LoginController/KNAccountActiveController.h"
#include "Controllers/LoginController/KNLoginController.h"
#include "Controllers/MainController/KNTabBarViewController.h"
#include "Controllers/Storyboard.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "Platform/Files.h"
#include "support/WebPage.h"

#include <QDirIterator>

using sandbox::Reply;
using testing::ElementsAre;

namespace {

// The type of the root screen decides; with any other root, or none, the cast gives null and so
// false.
bool isInside(const TestApp &app)
{
    return dynamic_cast<KNTabBarViewController *>(app.window().root());
}

// Stops where several identities are offered: the test then has to tap one, which app.signIn does
// by itself.
void submit(TestApp &app, const QString &password = "123456")
{
    app.fill("用户名", "teacher");
    app.fill("密码", password);
    app.tap("登录");
}

} // namespace

TEST(SignIn, TheWalkthroughShowsOnceAndTurnsByDragAndKey)
{
    TestApp app([](TestApp &) { Defaults::remove("walkthroughPresented"); });
    app.drag({300, 300}, {100, 300});
    EXPECT_TRUE(app.shows("记录班级点滴"));
    app.press(Qt::Key_Right);
    app.press(Qt::Key_Right);
    // The drag leads to page 1 and the first key to page 2. That is the last page, so the second
    // key logs nothing.
    EXPECT_THAT(app.log.filter("Current Page"), ElementsAre("Current Page 1", "Current Page 2"));
    app.restart();
    EXPECT_TRUE(app.lacks("立即体验"));
    EXPECT_TRUE(app.lacks("帐号激活"));
}

TEST(SignIn, StoresTheLoginReportsItAndLeaksNoSecret)
{
    TestApp app;
    app.signIn("teacher", "学生家长");
    EXPECT_EQ(app.server.last("oauth").param("password"), "4QqnMZn3Vlg+UvFS2j+HGu==");
    EXPECT_EQ(Defaults::text("identityId"), sandbox::parentId);
    EXPECT_EQ(Defaults::text("identityType"), "5");
    EXPECT_EQ(Defaults::text("orginPassWord"), "123456");
    EXPECT_THAT(app.rows("SELECT profileValue, dataOwner FROM profile WHERE profileName='orgName'"),
                ElementsAre("青禾实验小学|1901"));
    const sandbox::Request report = app.server.last("doUploadClientMsg");
    EXPECT_EQ(report.form.size(), 9);
    // Identity 1901 and type 2, joined without a separator.
    EXPECT_EQ(report.param("idenId") + report.param("type"), "19012");
    EXPECT_TRUE(app.logged("KNTabBarViewController:上报登录信息到平台"));

    for (const char *tab : {"应用", "通讯录", "我"})
        app.tap(tab);
    // Gathers the log and the raw bytes of every file below the data directory. Defaults can still
    // return the three values as text, but none of them may stand in those bytes.
    QByteArray written = app.log.join('\n').toUtf8();
    for (QDirIterator files(Root::dataDirectory(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        written += *Files::read(files.next());
    for (const char *key : {"orginPassWord", "passWord", "access_token"})
        EXPECT_FALSE(written.contains(Defaults::text(key)->toUtf8())) << key;
    EXPECT_FALSE(app.logged(app.school.account("teacher").userId));
}

TEST(SignIn, ALaterLaunchSelectsTheSameIdentityByItself)
{
    TestApp app;
    app.signIn("teacher", "学生家长");
    // Clears the counts of the first sign-in, so that those below belong to the new launch alone.
    app.server.forgetRequests();
    app.restart();
    EXPECT_TRUE(isInside(app));
    EXPECT_EQ(app.server.count("getShortIdentityList"), 0);
    EXPECT_EQ(app.server.count("selectIdentity/1901"), 1);
}

TEST(SignIn, AFailedGrantKeepsWhatWasStoredAndTheScreenUsable)
{
    TestApp app;
    app.tap("登录");
    EXPECT_TRUE(app.shows("请输入用户名和密码!"));
    app.tap("OK");
    app.signIn("colleague");
    const auto token = Defaults::text("access_token");
    // Keeps the restart from signing in by itself, so the login form appears while colleague's
    // data is still stored.
    Defaults::setFlag("notAutoLogin", true);
    app.restart();

    // Nothing is restored between passes, so each mishap lies on top of those before it. The first
    // is just the wrong password; stopping the server comes last, as no reply follows it.
    const std::function<void()> mishaps[] = {
        [] {},
        [&] { app.server.answer("oauth", R"({"error":"busy"})"); },
        [&] { app.server.answer("oauth", "<html>"); },
        [&] { app.server.hold("oauth"); },
        [&] { app.server.stop(); },
    };
    for (const auto &mishap : mishaps) {
        mishap();
        submit(app, "a typo");
        // A held grant can end only by timing out, which this minute allows for.
        app.advance(60'000);
        EXPECT_TRUE(app.shows("登录失败,请重新登录."));
        app.tap("OK");
        EXPECT_EQ(Defaults::text("orginPassWord"), "123456");
        EXPECT_EQ(Defaults::text("userName"), "colleague");
        EXPECT_EQ(Defaults::text("access_token"), token);
    }
}

TEST(SignIn, WhatTheIdentityListLeadsTo)
{
    TestApp app;
    // Status 500 with an array and status 200 without a body are failed queries. An empty array
    // with status 200 is a true answer, that there are no identities, and gets a different
    // message.
    const std::pair<Reply, QString> cases[] = {
        {{500, "[]"}, "身份信息查询失败，请重新登录"},
        {{200, ""}, "身份信息查询失败，请重新登录"},
        {{200, "[]"}, "您的身份信息丢失，请联系客服:4005550123"},
        {{200, R"({"resultCode":"501","msg":"expired"})"}, "您的身份信息丢失"},
        {{200, R"([{"id":"../1001?x","type":1}])"}, "身份信息查询失败，请重新登录"},
    };
    for (const auto &[reply, complaint] : cases) {
        app.server.replace("getShortIdentityList", reply);
        submit(app);
        EXPECT_TRUE(app.shows(complaint));
        app.tap("OK");
    }
    // The slash and the question mark of the id are escaped, so it stays one piece of the path.
    // That the request was sent at all shows that a single identity is selected without asking.
    EXPECT_TRUE(app.server.last("selectIdentity").target.endsWith("/selectIdentity/..%2F1001%3Fx"));

    // A lone identity of type -2 brings no message and leaves the form ready for the next submit.
    // Next to it, 1001 is taken without a choice being offered.
    app.server.answer("getShortIdentityList", R"([{"id":5,"type":"-2"}])");
    submit(app);
    EXPECT_FALSE(app.window().topOverlay());
    app.server.answer("getShortIdentityList", R"([{"id":5,"type":"-2"},{"id":1001,"type":"1"}])");
    submit(app);
    EXPECT_TRUE(isInside(app));
}

TEST(SignIn, OneSelectionAtATimeAndABlankReplyStoresNothing)
{
    TestApp app;
    submit(app);
    app.server.answer("selectIdentity", R"({"resultCode":"500"})");
    app.server.hold("selectIdentity");
    app.tap("教师-青禾实验小学");
    // The first selection is still held, so this second tap must not send another.
    app.tap("学生家长-青禾实验小学");
    app.server.release("selectIdentity");
    EXPECT_TRUE(app.shows("非常抱歉，身份信息查询失败，请重新登录！"));
    EXPECT_EQ(app.server.count("selectIdentity"), 1);
    // The reply had no identity in it, so nothing may be stored; once the message is dismissed,
    // the same choice can be made again.
    EXPECT_EQ(Defaults::text("identityId"), std::nullopt);
    app.server.restore("selectIdentity");
    app.tap("OK");
    app.tap("教师-青禾实验小学");
    EXPECT_TRUE(isInside(app));
}

TEST(SignIn, AnOldTokenIsRenewedSilentlyOrLeadsBackToLogin)
{
    TestApp app;
    app.signIn();
    // At exactly twelve hours the token is still accepted, and the one grant counted is that of
    // the sign-in. One millisecond more brings the renewal.
    Clock::sharedInstance().jump(43'200'000);
    app.open<KNBaseViewController>();
    EXPECT_EQ(app.server.count("oauth"), 1);
    Clock::sharedInstance().jump(1);
    const auto old = Defaults::text("access_token");
    app.open<KNBaseViewController>();
    EXPECT_NE(Defaults::text("access_token"), old);
    EXPECT_FALSE(app.window().topOverlay());

    Clock::sharedInstance().jump(43'200'001);
    Defaults::setFlag("notAutoLogin", true);
    app.school.setPassword("teacher", "changed elsewhere");
    // Both screens find the token too old and cannot renew it, but the message may appear once
    // only.
    app.open<KNBaseViewController>();
    app.open<KNBaseViewController>();
    EXPECT_EQ(app.texts().count("会话已过期,自动重新登录失败,请尝试退出重登录."), 1);
    app.tap("重新登录");
    EXPECT_TRUE(app.top<KNLoginController>());
}

TEST(SignIn, AStoredTokenAloneDoesNotOpenTheApp)
{
    TestApp app;
    app.signIn();
    app.tap("我");
    app.tap("设置");
    app.tap("退出登录");
    ASSERT_TRUE(Defaults::text("access_token"));
    app.server.forgetRequests();
    app.window().setRoot(Storyboard::instantiate("knTabBarViewController"));
    // Gives timers such as the request poll time to fire. An empty path piece matches all
    // requests, so the count of 0 means that nothing was sent.
    app.advance(60'000);
    EXPECT_TRUE(app.top<KNLoginController>());
    EXPECT_EQ(app.server.count(""), 0);
    app.signIn();
}

TEST(SignIn, TheActivationPageLoadsWithoutAToken)
{
    TestApp app;
    Defaults::setText("access_token", "left-from-before");
    app.top<KNLoginController>()->performSegue("toAccountActivation");
    EXPECT_TRUE(app.top<KNAccountActiveController>());
    EXPECT_TRUE(WebPage(app).shows("激活您的帐号"));
    // The target ends at the path: the token left in Defaults must not be added to it.
    EXPECT_EQ(app.server.last("userActivation").target, "/norv/userActivation/init");
}
