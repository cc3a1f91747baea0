/*
 * Walks through the forgotten-password screens: name and account are checked first, then a new
 * password is set. The helpers fill in a form, submit it, expect one message and dismiss it, so
 * that the next call finds no dialog in its way. The order of the calls matters, as the password
 * form is reached by a successful check.
 */
#include "support/TestApp.h"

namespace {

void verify(TestApp &app, const QString &name, const QString &complaint)
{
    app.fill("真实姓名", name);
    app.fill("账号", "teacher");
    app.tap("验证");
    EXPECT_TRUE(app.shows(complaint));
    app.tap("OK");
}

void save(TestApp &app, const QString &password, const QString &confirmation, const QString &outcome)
{
    app.fill("新密码", password);
    app.fill("确认密码", confirmation);
    app.tap("保存");
    EXPECT_TRUE(app.shows(outcome));
    app.tap("OK");
}

} // namespace

TEST(PasswordReset, LeadsThroughEveryRuleToANewSignIn)
{
    TestApp app;
    app.tap("忘记密码");
    verify(app, "", "请输入真实姓名和账号!");
    verify(app, "李建国", "您输入的真实姓名和账号匹配失败");
    verify(app, "王晓敏", "信息验证通过，请重置密码!");
    save(app, "", "", "请输入您的新的密码!");
    // The emoji counts as one character although it takes two UTF-16 units, so this makes five and
    // abcde😀 below makes six.
    save(app, "abcd😀", "", "密码请输入6-20位字符!");
    save(app, QString(21, 'a'), "", "密码请输入6-20位字符!");
    save(app, "abcde😀", "", "请再次输入新密码!");
    save(app, "abcde😀", "a", "输入的密码不一致，请重新输入!");
    EXPECT_EQ(app.server.count("setNewPassword"), 0);
    save(app, "123456", "123456", "密码与原密码一致，请重新设置!");
    app.server.replace("setNewPassword", sandbox::Reply{500, R"({"resultCode":"2"})"});
    save(app, "a+b cde", "a+b cde", "设置密码失败，请稍后重试!");
    app.server.restore("setNewPassword");
    // The first é is one code point, the second an e with a combining accent; they must compare as
    // equal.
    save(app, "a+b cd\u00E9", "a+b cde\u0301", "密码重置成功，您可以使用新密码登录了!");
    app.signIn("teacher", "教师", "a+b cd\u00E9");
    EXPECT_FALSE(app.logged(app.school.account("teacher").userId));
}

TEST(PasswordReset, AMatchWithoutAUserIdIsNoMatch)
{
    TestApp app;
    app.tap("忘记密码");
    // The first body has the right code but no msg, the second a msg with another code. Both are
    // needed for a match.
    for (const char *body : {R"({"resultCode":"200"})", R"({"resultCode":"201","msg":"7"})", "<html>", ""}) {
        app.server.answer("checkAccount", body);
        verify(app, "王晓敏", "匹配失败");
    }
    app.tap("关闭");
    EXPECT_TRUE(app.shows("忘记密码"));
}
