/*
 * Walks through the account screens and takes a picture at each stop. One test goes from the first
 * launch to the choice of identity; the other goes through profile and settings, signs out and
 * resets the password. Steps depend on the screen that the previous one left in front.
 */
#include "Controllers/LoginController/KNLoginController.h"
#include "Platform/Defaults.h"
#include "support/WebPage.h"

TEST(Tour, SignIn)
{
    // Removed before the launch, so that the app opens on the walkthrough.
    TestApp app([](TestApp &) { Defaults::remove("walkthroughPresented"); });
    app.screenshot("account-walkthrough");
    app.tap("立即体验");
    app.screenshot("account-login");
    app.tap("登录");
    app.screenshot("account-alert");
    app.tap("OK");
    // The login screen keeps its activation button hidden, so the tour follows the link itself.
    app.top<KNLoginController>()->performSegue("toAccountActivation");
    EXPECT_TRUE(WebPage(app).shows("激活您的帐号"));
    WebPage(app).screenshot("account-activation");
    app.tap("返回");
    app.fill("用户名", "teacher");
    app.fill("密码", "123456");
    app.tap("登录");
    // The tour signs in by hand and stops here, because signIn would go on to choose an identity.
    app.screenshot("account-identities");
}

TEST(Tour, Account)
{
    TestApp app;
    app.signIn();
    app.tap("我");
    app.screenshot("account-me");
    app.tap("个人信息");
    app.screenshot("account-profile");
    app.tap("返回");
    app.tap("设置");
    app.screenshot("account-settings");
    app.tap("免打扰");
    app.tap("开启免打扰");
    app.screenshot("account-quiet-hours");
    app.tap("开始时间");
    app.screenshot("account-time-picker");
    app.tap("取消");
    for (const auto &[row, name] : {std::pair("加好友设置", "friend-policy"),
                                    {"消息查看设置", "message-watch"},
                                    {"修改密码", "change-password"}}) {
        // Escape leaves the screen of the round before, at first the quiet hours. The last screen
        // stays open and is closed after the loop.
        app.press(Qt::Key_Escape);
        app.tap(row);
        app.screenshot(QString("account-") + name);
    }
    app.tap("关闭");
    app.tap("退出登录");

    app.tap("忘记密码");
    app.fill("真实姓名", "王晓敏");
    app.fill("账号", "teacher");
    app.screenshot("account-find-password");
    app.tap("验证");
    app.tap("OK");
    app.fill("新密码", "654321");
    app.fill("确认密码", "654321");
    app.screenshot("account-new-password");
    app.tap("保存");
    app.screenshot("account-password-saved");
}
