#include "Platform/Defaults.h"
#include "support/TestApp.h"

TEST(Tour, SignIn)
{
    TestApp app([](TestApp &) { Defaults::remove("walkthroughPresented"); });
    app.screenshot("account-walkthrough");
    app.tap("立即体验");
    app.screenshot("account-login");
    app.tap("登录");
    app.screenshot("account-alert");
    app.tap("OK");
    app.fill("用户名", "teacher");
    app.fill("密码", "123456");
    app.tap("登录");
    app.screenshot("account-identities");
    app.tap("教师-青禾实验小学");
    app.tap("我");
    app.screenshot("account-me");
}
