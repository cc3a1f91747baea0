#include "Common/Deployment.h"
#include "Platform/Clock.h"
#include "Service/KNXMPPStreamDelegate.h"
#include "Ui/Hud.h"
#include "Ui/Overlay.h"
#include "Ui/WebView.h"
#include "sandbox/AlbumDesk.h"
#include "sandbox/People.h"
#include "support/ChatApp.h"
#include "support/WebPage.h"

#include <QDir>
#include <QProcess>
#include <QSslConfiguration>

namespace {

const QString certificateRefused = "无法验证服务器的证书,请联系学校管理员.";

/// Trusts the school's authority as a system would: Qt Network through the process's default configuration, and the
/// web engine through the NSS database in the home that it reads, which is the test's own. Without `inPages` that
/// database trusts nothing of ours. A client that has connected already keeps what it trusted then, and the engine
/// reads its database once.
void trust(const sandbox::School &school, bool inPages)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    ASSERT_TRUE(configuration.addCaCertificates(school.authorityFile()));
    QSslConfiguration::setDefaultConfiguration(configuration);

    const QString home = school.options.directory + "/home", database = "sql:" + home + "/.pki/nssdb";
    ASSERT_TRUE(QDir().mkpath(home + "/.pki/nssdb"));
    qputenv("HOME", home.toUtf8());
    if (!inPages)
        return;
    ASSERT_EQ(QProcess::execute("certutil", {"-N", "-d", database, "--empty-password"}), 0);
    ASSERT_EQ(QProcess::execute("certutil", {"-A", "-d", database, "-t", "C,,", "-n", "norved sandbox", "-i",
                                             school.authorityFile()}),
              0);
}

/// Signs in by hand, up to whatever ends the sign-in.
void submit(TestApp &app)
{
    app.fill("用户名", "teacher");
    app.fill("密码", "123456");
    app.tap("登录");
}

} // namespace

TEST(OverHttps, ATeacherSignsInUsesAWebAppAndUploadsAPhoto)
{
    TestApp app({.https = true}, [](TestApp &app) {
        trust(app.school, true);
        app.school.desk<sandbox::AlbumDesk>().fillLibrary();
    });
    const WebPage page(app);
    // The school speaks nothing but https.
    app.signIn();

    app.tap("应用");
    app.tap("我的相册");
    ASSERT_TRUE(page.shows("上传"));
    EXPECT_TRUE(page.evaluate("location.href").toString().startsWith(app.school.url("/apps/album")));
    EXPECT_TRUE(page.evaluate("location.href").toString().contains("access_token="));
    app.tap("上传");
    app.tap("添加照片");
    app.tap("从相册选择");
    app.tap("IMG_02.jpg");
    app.fill("说说这些照片...", "窗外的山");
    app.tap("完成");
    EXPECT_TRUE(page.shows("窗外的山"));
    const QList<sandbox::Part> parts = app.server.last("psPersonPhoto/save").parts;
    EXPECT_TRUE(std::ranges::any_of(parts, [](const sandbox::Part &part) { return part.fileName.endsWith(".jpg"); }));
}

TEST(OverHttps, ATeacherChatsBothWaysOverTls)
{
    ChatApp app({.https = true}, [](TestApp &app) { trust(app.school, false); });
    // The chat server speaks nothing but TLS, under the school's authority, which OpenSSL's store does not know yet.
    app.signIn();
    ASSERT_TRUE(waitFor([&] { return app.logged("networkflags:"); }));
    EXPECT_FALSE(app.client().isAuthenticated());

    qputenv("SSL_CERT_FILE", app.school.authorityFile().toUtf8());
    app.press(Qt::Key_F5);
    ASSERT_NO_FATAL_FAILURE(app.awaitChat());
    app.receive({{"morning", "1002", "王老师，早上好！"}});
    app.tap("李建国");
    app.say("早上好，计划我看过了。");
    EXPECT_TRUE(app.shows("收到，我看一下。"));
    EXPECT_THAT(app.rows("SELECT successSend FROM message WHERE incoming=1"), testing::ElementsAre("1"));
    EXPECT_THAT(app.desk.waitingFor(sandbox::teacherId), testing::IsEmpty());
    qunsetenv("SSL_CERT_FILE");
}

TEST(OverHttps, AChatServerThatOffersNoTlsIsNeverLoggedInto)
{
    ChatApp app({.https = true}, [](TestApp &app) {
        trust(app.school, false);
        app.school.desk<sandbox::MessageDesk>().chatServer.withdrawTls();
    });
    app.signIn();
    // A first try and three more, each after the longest pause.
    const auto refused = [&] { return app.log.filter("im.norved.test offers no TLS, so the client does not log in"); };
    for (int tries = 1; tries <= 4; ++tries) {
        ASSERT_TRUE(waitFor([&] { return refused().size() >= tries || app.client().isAuthenticated(); }))
            << "no try after " << tries - 1;
        ASSERT_FALSE(app.client().isAuthenticated());
        app.advance(64'000);
    }
    EXPECT_THAT(refused(), testing::SizeIs(testing::Ge(4)));
    EXPECT_THAT(app.desk.authentications(), testing::IsEmpty());
    EXPECT_FALSE(app.logged("xmppStreamDidAuthenticate"));
    EXPECT_FALSE(app.desk.isOnline(sandbox::teacherId));
    // As for a chat certificate that does not check out, the teacher is told nothing until a message fails.
    EXPECT_EQ(app.window().topOverlay(), nullptr);
    EXPECT_THAT(app.visible<Hud>(), testing::IsEmpty());
}

TEST(OverHttps, ACertificateThatDoesNotCheckOutIsAFailure)
{
    TestApp app({.https = true});
    submit(app);
    EXPECT_TRUE(app.shows(certificateRefused));
    EXPECT_FALSE(app.texts().contains("登录失败,请重新登录."));
    app.screenshot("https-refused");
    app.tap("OK");
    EXPECT_EQ(app.server.count("oauth/token"), 0);
    EXPECT_TRUE(app.logged("127.0.0.1 has no certificate that checks out: "));

    // Trusted by Qt Network alone, the school signs the teacher in, but its pages do not load, and say why.
    trust(app.school, false);
    app.restart();
    app.signIn();
    app.tap("应用");
    app.tap("我的相册");
    WebView *view = app.visible<WebView>().value(0);
    ASSERT_TRUE(view);
    EXPECT_TRUE(app.shows(certificateRefused));
    app.screenshot("https-page-refused");
    std::optional<bool> loaded;
    view->delegate.didFinishLoad = [&](bool ok) { loaded = ok; };
    view->load(app.school.url("/apps/album?org=0"));
    ASSERT_TRUE(waitFor([&] { return loaded.has_value(); }));
    EXPECT_FALSE(*loaded);
    EXPECT_EQ(app.server.count("/apps/"), 0);
    EXPECT_TRUE(app.shows(certificateRefused));
}

// The alert tells how the last sign-in ended: a school that is down since it was refused is not blamed on its
// certificate.
TEST(OverHttps, ASchoolRefusedForItsCertificateAndThenDownIsToldAsDown)
{
    TestApp app({.https = true});
    submit(app);
    EXPECT_TRUE(app.shows(certificateRefused));
    app.tap("OK");

    app.server.stop();
    app.tap("登录");
    EXPECT_TRUE(app.shows("登录失败,请重新登录."));
    EXPECT_FALSE(app.texts().contains(certificateRefused));
}

// Qt follows a redirect, here from http to https on another port: the certificate that did not check out is the
// sign-in's, whichever host it came from.
TEST(OverHttps, ASignInRedirectedToAHostWhoseCertificateDoesNotCheckOutSaysSo)
{
    TestApp app;
    const sandbox::School untrusted({.directory = app.scratchPath("untrusted"), .https = true});
    app.server.replace(
        "oauth/token",
        sandbox::Reply{307, {}, "text/plain", {{"Location", untrusted.url(sandbox::mobileBase + "oauth/token")}}});
    submit(app);
    EXPECT_TRUE(app.shows(certificateRefused));
    EXPECT_FALSE(app.texts().contains("登录失败,请重新登录."));
    EXPECT_EQ(app.server.count("oauth/token"), 1);
    EXPECT_EQ(untrusted.server.count("oauth/token"), 0);
}

TEST(OverHttps, ARenewalOrAnIdentityListWhoseCertificateDoesNotCheckOutSaysSo)
{
    TestApp app;
    app.signIn();
    app.tap("我");
    ASSERT_TRUE(app.shows("王晓敏"));
    const sandbox::School untrusted({.directory = app.scratchPath("untrusted"), .https = true});
    Deployment &deployment = Deployment::sharedInstance();
    const QString trusted = std::exchange(deployment.webHost, untrusted.url());

    app.tap("设置");
    EXPECT_TRUE(app.shows(certificateRefused));
    app.tap("OK");

    // Any other failure keeps its own words.
    deployment.webHost = trusted;
    app.server.fail("getShortIdentityList");
    app.press(Qt::Key_Escape);
    app.tap("设置");
    EXPECT_TRUE(app.shows("身份信息查询失败，请重新登录"));
    EXPECT_FALSE(app.texts().contains(certificateRefused));
    app.tap("OK");
    app.press(Qt::Key_Escape);

    deployment.webHost = untrusted.url();
    Clock::sharedInstance().jump(43'200'001);
    app.tap("应用");
    EXPECT_TRUE(app.shows(certificateRefused));
    EXPECT_FALSE(app.texts().contains("会话已过期,自动重新登录失败,请尝试退出重登录."));
    app.screenshot("https-renewal-refused");
    app.tap("重新登录");
    EXPECT_TRUE(app.shows("忘记密码"));
}
