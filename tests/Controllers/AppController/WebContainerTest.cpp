#include "Common/Deployment.h"
#include "Controllers/AppController/KNAppViewController.h"
#include "Controllers/AppController/KNPlayerController.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "Service/TokenHosts.h"
#include "Ui/FolderScreen.h"
#include "Ui/TabBar.h"
#include "Ui/UrlOpener.h"
#include "Ui/WebView.h"
#include "sandbox/AlbumDesk.h"
#include "sandbox/AppDesk.h"
#include "sandbox/Page.h"
#include "sandbox/Pictures.h"
#include "support/EntryHold.h"
#include "support/WebPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <map>
#include <sys/prctl.h>
#include <sys/syscall.h>

using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;
using testing::StartsWith;
using namespace std::chrono_literals;

namespace {

// Starts each test signed in, with a server route that answers below /echo/. The page names the
// path it was asked for, so a test can wait for exactly the load it caused.
struct WebContainer : testing::Test {
    TestApp app;
    WebPage page{app};

    WebContainer()
    {
        app.server.route("/echo/", [](const sandbox::Request &request) {
            // Each load starts with an empty list of calls. The functions f and g record
            // themselves there, which is how a test learns that a button reached the page.
            return sandbox::page(
                "", "<p>at " + request.path +
                        "</p><script>calls = []; f = () => calls.push('f'); g = () => calls.push('g')</script>");
        });
        app.signIn();
    }
    // Read anew at each use, because a login during a test replaces the token.
    QString token() const { return *Defaults::text("access_token"); }
    /// The same server under a name that nothing has made trusted.
    QString elsewhere(const QString &path) const { return app.school.url(path).replace("127.0.0.1", "localhost"); }
    void open(const QString &url)
    {
        app.open<KNAppViewController>(
            [&](KNAppViewController &screen) { screen.appInfo = {.url = url, .name = "试验"}; });
    }
    void openEcho()
    {
        open(app.school.url("/echo/start"));
        // A failed ASSERT returns from this helper only; the calling test goes on and is marked as
        // failed.
        ASSERT_TRUE(page.shows("at /echo/start"));
    }
    QString targetOf(const QString &address)
    {
        // The path leaves out query and fragment, as does the text on the page, so the wait works
        // for any address. The target returned afterwards is the request line's, with its query.
        const QString path = QUrl(address).path();
        page.navigate(address);
        EXPECT_TRUE(page.shows("at " + path));
        return app.server.last(path).target;
    }
    bool called(const QString &calls)
    {
        // The names are joined in order, so "g" also proves that f was not called and that g was
        // called once.
        return waitFor([&] { return page.evaluate("calls.join('')") == calls; });
    }
    // Gives null when no bar is visible, which the tests use to check that there is none.
    TabBar *footBar() const { return app.visible<TabBar>().value(0); }
};

} // namespace

TEST_F(WebContainer, OnlyTrustedHostsGetTheTokenAndAlwaysInTheQuery)
{
    openEcho();
    EXPECT_EQ(app.server.count("/echo/start"), 1);
    EXPECT_EQ(app.server.last("/echo/start").target, "/echo/start?access_token=" + token());
    // The token goes into the query, before the fragment; the question mark inside the fragment
    // must not be taken for the start of a query.
    EXPECT_EQ(targetOf(app.school.url("/echo/a?x=1#part?y")), "/echo/a?x=1&access_token=" + token());
    EXPECT_EQ(page.evaluate("location.hash"), "#part?y");
    // An address that already contains "access_token=", even as the end of a longer name, is left
    // as it is.
    EXPECT_EQ(targetOf(app.school.url("/echo/b?my_access_token=1")), "/echo/b?my_access_token=1");
    // Only the host decides: a trusted name inside the query earns no token.
    EXPECT_EQ(targetOf(elsewhere("/echo/c") + "?127.0.0.1"), "/echo/c?127.0.0.1");
    // The page left behind had the token in its own address, which must not travel to another host
    // as the referer.
    EXPECT_FALSE(app.server.last("/echo/c").headers["referer"].contains(token()));
    EXPECT_FALSE(app.logged(token()));
}

TEST_F(WebContainer, AHostIsTrustedByTheEntryASettingOrAStoredApp)
{
    // Asks whether localhost would get the token if the container had been opened with the given
    // first address. A new WebRouting is made for each question, so each one sees the settings of
    // that moment.
    const auto trusts = [&](const QString &first) {
        return WebRouting(first).signedIn(elsewhere("/")).contains(token());
    };
    // The host has to match as a whole: neither a longer name that starts with localhost nor a
    // user name before the '@' counts. Upper and lower case do not matter.
    EXPECT_FALSE(trusts("http://localhost.example/"));
    EXPECT_FALSE(trusts("http://localhost@evil.example/"));
    EXPECT_TRUE(trusts("HTTP://LocalHost/other"));
    Deployment::sharedInstance().tokenHosts = "a.example, localhost";
    EXPECT_TRUE(trusts(""));
    // Cleared, so that only the stored app can be the reason for the trust that follows.
    Deployment::sharedInstance().tokenHosts.clear();
    app.school.desk<sandbox::AppDesk>().addApp("校园服务", "别处", "", "link", elsewhere("/echo/"));
    // Opening the tab fetches the list of apps, from which the new app's host is learnt.
    app.tap("应用");
    EXPECT_TRUE(trusts(""));
}

TEST_F(WebContainer, PicturesGetTheTokenWherePagesDoAndHttpsHostsOnlyOverHttps)
{
    // The same head under a name that nothing trusts.
    const QString head = elsewhere("/pictures/head/1001.png");
    app.server.replace("getPersonalInfo", sandbox::Reply::json(QJsonObject{{"name", "王晓敏"}, {"imgPath", head}}));
    app.tap("我");
    ASSERT_TRUE(waitFor([&] { return app.server.count("/pictures/head/1001.png") > 0; }));
    EXPECT_TRUE(app.server.last("/pictures/head/1001.png").headers["host"].startsWith("localhost"));
    EXPECT_EQ(app.server.last("/pictures/head/1001.png").target, "/pictures/head/1001.png");

    Deployment &deployment = Deployment::sharedInstance();
    // All four hosts are replaced, so that no address of the sandbox school stays trusted through
    // a setting.
    for (QString *host : {&deployment.webHost, &deployment.videoHost, &deployment.orderHost, &deployment.activityHost})
        *host = "cloud.example";
    // The setting names https, so the host gets no token over plain http, although tokenHosts
    // lists the same name without a scheme. The port plays no part: the https address without one
    // is accepted.
    deployment.orderHost = "HTTPS://pay.example:8443";
    deployment.tokenHosts = "pay.example";
    const std::pair<const char *, bool> cases[] = {
        {"http://cloud.example:8080/a.png", true},  {"https://CLOUD.example/a.png", true},
        {"https://pay.example/a.png", true},        {"http://pay.example:8443/a.png", false},
        {"http://cloud.example.evil/a.png", false}, {"http://evil.example/?cloud.example", false},
        {"ftp://cloud.example/a.png", false},
    };
    // Pictures and pages reach their answer through different functions, and both have to agree on
    // each address.
    for (const auto &[address, carries] : cases) {
        EXPECT_EQ(pictureUrlWithToken(address).contains(token()), carries) << address;
        EXPECT_EQ(WebRouting("").signedIn(address).contains(token()), carries) << address;
    }
}

TEST_F(WebContainer, InAnHttpsSchoolPlainHttpHasTheTokenOnlyWhereTheSettingsSaySo)
{
    // The stored app itself is given with http. In a school on https its host then counts only
    // over https, as the last three cases show.
    app.school.desk<sandbox::AppDesk>().addApp("校园服务", "别处", "", "link", "http://apps.example/home");
    app.tap("应用");
    Deployment &deployment = Deployment::sharedInstance();
    for (QString *host : {&deployment.webHost, &deployment.videoHost, &deployment.activityHost})
        *host = "https://cloud.example";
    // Written without a scheme, as is extra.example below, so these two hosts may have the token
    // over plain http too.
    deployment.orderHost = "shop.example:8080";
    deployment.tokenHosts = "extra.example";
    const std::pair<const char *, bool> cases[] = {
        {"http://cloud.example/a.png", false}, {"https://cloud.example/a.png", true},
        {"HTTP://shop.example/list", true},    {"http://extra.example/a.png", true},
        {"http://apps.example/a.png", false},  {"https://apps.example/a.png", true},
        {"HTTPS://apps.example/a.png", true},
    };
    for (const auto &[address, carries] : cases) {
        EXPECT_EQ(pictureUrlWithToken(address).contains(token()), carries) << address;
        EXPECT_EQ(WebRouting("").signedIn(address).contains(token()), carries) << address;
    }
    // The host of the first address is trusted, but in this school only over https.
    EXPECT_FALSE(WebRouting("http://notice.example/").signedIn("http://notice.example/b").contains(token()));
    EXPECT_TRUE(WebRouting("http://notice.example/").signedIn("https://notice.example/b").contains(token()));

    // A notice's page on a host of its own, over http: it loads without the token and shows what its server says.
    app.server.route("/own/", [](const sandbox::Request &request) {
        return sandbox::page("", request.param("access_token").isEmpty() ? "<p>请先登录</p>" : "<p>欢迎</p>", 401);
    });
    open(app.school.url("/own/notice"));
    EXPECT_TRUE(page.shows("请先登录"));
    EXPECT_EQ(app.server.last("/own/notice").target, "/own/notice");

    // A school that did not ask for https keeps giving it to the page that it opened.
    deployment.webHost = "cloud.example";
    open(app.school.url("/own/notice"));
    EXPECT_TRUE(page.shows("欢迎"));
}

TEST_F(WebContainer, FramesStayFramesAndPostsStayPosts)
{
    openEcho();
    // The frame has to load with the token without taking over the whole page, while the picture
    // inside the page is requested just as it was written.
    page.evaluate("document.body.innerHTML += '<img src=/echo/picture><iframe src=/echo/frame></iframe><form "
                  "method=post action=/echo/post><input name=k value=\"老师 &amp;\"></form>'");
    ASSERT_TRUE(
        waitFor([&] { return app.server.count("/echo/frame") == 1 && app.server.count("/echo/picture") == 1; }));
    EXPECT_EQ(app.server.last("/echo/frame").param("access_token"), token());
    EXPECT_EQ(app.server.last("/echo/picture").target, "/echo/picture");
    EXPECT_TRUE(page.shows("at /echo/start"));

    page.evaluate("document.forms[0].submit()");
    EXPECT_TRUE(page.shows("at /echo/post"));
    const sandbox::Request post = app.server.last("/echo/post");
    // Adding the token must not turn the form into a GET or lose its field. The &amp; in the
    // markup is a plain '&' by the time it is sent.
    EXPECT_EQ(post.method + post.param("k") + post.param("access_token"), "POST老师 &" + token());

    page.evaluate("document.body.innerHTML = '<a href=/echo/window target=_blank>new window</a>'");
    page.tap("a");
    // A link that asks for a new window opens in the view that is already there.
    EXPECT_TRUE(page.shows("at /echo/window"));
}

TEST_F(WebContainer, TheOrderListIsToldTheIdentity)
{
    app.tap("我");
    app.tap("我的订单");
    EXPECT_TRUE(page.shows("订单"));
    EXPECT_EQ(app.server.last("list.jhtml").query, (sandbox::Fields{{"idenId", "1001"}, {"access_token", token()}}));
}

TEST_F(WebContainer, OtherSchemesGoWhereTheyBelongOrNowhere)
{
    openEcho();
    for (const char *address : {"TEL:123", "sms:456", "mailto:a@b.example", "pravek://ignored/too", "steam://run/1"})
        page.navigate(address);
    EXPECT_THAT(app.openedUrls, ElementsAre("tel:123", "sms:456", "mailto:a@b.example", "pravek://" + token()));
    // In a call's argument '*' stands for '/'. The address is only kept for the 上一页 button, so the
    // refusal shows when that is tapped: the page stays where it was.
    for (const char *address : {"file:***etc*passwd", "qrc:*qt-project.org", "chrome:**gpu"}) {
        page.navigate(QString("js://gotoloadbackurl/") + address);
        app.tap("上一页");
        EXPECT_TRUE(page.shows("at /echo/start"));
    }
    page.navigate("zte://camera/admin/hunter2");
    EXPECT_TRUE(app.top<KNPlayerController>());
    // The camera address carries its login, so the last segment must not turn up in the log.
    EXPECT_FALSE(app.logged("hunter2"));
    app.tap("取消");
    page.navigate("js://gotoloadbackurl/data:text*plain,inline");
    app.tap("上一页");
    EXPECT_TRUE(page.shows("inline"));
    // Still the four from above: nothing since then was handed to the desktop.
    EXPECT_EQ(app.openedUrls.size(), 4);
}

TEST_F(WebContainer, AnAddressThatNoProgramOnTheDesktopOpensIsToldWithoutTheToken)
{
    // Puts the real opener in place of the one that records addresses for the tests.
    UrlOpener::sharedInstance().handler = UrlOpener::openOnDesktop;
    openEcho();
    page.navigate("pravek://app");
    EXPECT_TRUE(app.shows("这台电脑上没有能打开“pravek://”的程序"));
    // The address that failed to open ends in the token, so the message may show its scheme only.
    EXPECT_FALSE(app.texts().join(' ').contains(token()));
    app.tap("确定");
    EXPECT_TRUE(page.shows("at /echo/start"));
}

TEST_F(WebContainer, ABadFirstAddressLeavesTheTitleAndAnEmptyPage)
{
    // An empty address, one that cannot be parsed, and a scheme that is not for web pages: none of
    // them may reach the view.
    for (const char *address : {"", "http://[", "file:///etc/passwd"}) {
        open(address);
        EXPECT_TRUE(app.shows("试验"));
        EXPECT_EQ(app.visible<WebView>().first()->address(), "");
    }
}

TEST_F(WebContainer, AnOldTokenCostsOneReLoginAndOneLoad)
{
    // One millisecond past twelve hours, which makes the token old.
    Clock::sharedInstance().jump(43'200'001);
    app.server.forgetRequests();
    openEcho();
    EXPECT_EQ(app.server.count("oauth"), 1);
    // The page has to wait for the new login. Loading at once and again afterwards would count
    // two, and the first load would carry the old token.
    EXPECT_EQ(app.server.count("/echo/"), 1);
    EXPECT_EQ(app.server.last("/echo/").param("access_token"), token());

    Clock::sharedInstance().jump(43'200'001);
    app.server.fail("oauth");
    open(app.school.url("/echo/never"));
    // Exactly one text says so, and since there is no token the page is not loaded at all.
    EXPECT_EQ(app.texts().count("重新登录"), 1);
    EXPECT_EQ(app.visible<WebView>().first()->address(), "");
}

TEST_F(WebContainer, TopButtonsCallThePageAndThenGo)
{
    openEcho();
    // The icons and actions are lists split by ';', while only the first button has a label. The
    // address is put in upper case and its path then restored, so that scheme and host are tested
    // regardless of case; its slashes travel as '*'.
    page.navigate("js://showtopbutton/0;9;4;0/编辑/f;f;" +
                  app.school.url("/echo/more").toUpper().replace("ECHO/MORE", "echo/more").replace('/', '*') + ";f");
    // Two icons and two labels but one action do not fit together, so the call is ignored and the
    // buttons from before stay.
    page.navigate("js://showtopbutton/1;2/a;b/onlyOne");
    EXPECT_EQ(app.find("编辑")->size(), QSize(24, 30));
    EXPECT_EQ(app.top<Screen>()->navigationBar()->findChildren<QAbstractButton *>().size(), 3);
    app.tap("更多");
    EXPECT_TRUE(app.lacks("编辑"));
    EXPECT_TRUE(page.shows("at /echo/more"));

    page.navigate("js://showtopbutton/0/保存/g");
    app.tap("保存");
    EXPECT_TRUE(called("g"));
    // The button is shown again, so that its absence below is due to closetopbutton.
    page.navigate("js://showtopbutton/0/保存/g");
    page.navigate("js://closetopbutton");
    page.navigate("js://showtoptitle/新 标题");
    EXPECT_TRUE(app.lacks("保存"));
    EXPECT_TRUE(app.shows("新 标题"));
}

TEST_F(WebContainer, TheFootBarMakesRoomAndCallsThePageOnlyWhenTapped)
{
    openEcho();
    const WebView *view = app.visible<WebView>().first();
    const int fullHeight = view->height();
    // Refused are a list of labels shorter than that of the icons, and a selected position of 3 or
    // -1 for two buttons.
    for (const char *ignored : {"3;4/收/f;g/1", "3;4/收;发/f;g/3", "3;4/收;发/f;g/-1"})
        page.navigate(QString("js://showfootbutton/") + ignored);
    EXPECT_FALSE(footBar());

    // A position that is no number is accepted, unlike one out of range, and the unknown icon 99
    // falls back to icon_tj.
    page.navigate("js://showfootbutton/3;99/收;发/f;g/first");
    ASSERT_TRUE(footBar());
    EXPECT_EQ(footBar()->items()[1].image.name(), "icon_tj");
    EXPECT_EQ(view->height(), fullHeight - footBar()->height());
    // Positions count from 1, so "2" selects index 1. "3" leaves index 1 selected, while "0" and
    // "x" end at index 0.
    for (const auto &[position, selected] : {std::pair("0", 0), {"2", 1}, {"3", 1}, {"x", 0}}) {
        page.navigate(QString("js://checkfootbutton/") + position);
        EXPECT_EQ(footBar()->selectedIndex(), selected) << position;
    }
    app.tap("发");
    // The list holds g alone, so neither showing the bar nor moving its selection ran a script of
    // the page.
    EXPECT_TRUE(called("g"));
    EXPECT_EQ(app.top<Screen>()->title(), "发");
    page.navigate("js://closefootbutton");
    EXPECT_EQ(view->height(), fullHeight);
}

TEST_F(WebContainer, ToastsLastTwoSecondsOrFour)
{
    openEcho();
    page.navigate("js://toast/1/短的");
    // "01" is not "1", so this toast lasts four seconds. Both start at the same moment of the
    // test's clock: after 1999 + 1 ms the first has gone, and after 2000 more the second.
    page.navigate("js://toast/01/长的");
    app.advance(1999);
    EXPECT_TRUE(app.shows("短的"));
    app.advance(1);
    EXPECT_TRUE(app.lacks("短的"));
    EXPECT_TRUE(app.shows("长的"));
    app.advance(2000);
    EXPECT_TRUE(app.lacks("长的"));
}

TEST_F(WebContainer, SavesAPictureIntoTheLibrary)
{
    app.tap("应用");
    app.tap("班级相册");
    ASSERT_TRUE(page.shows("春游"));
    page.tap("img");
    EXPECT_TRUE(app.shows("保存成功！"));
    app.tap("确定");
    // A reference, so the assignment at the end of the test changes the setting itself.
    QString &library = Deployment::sharedInstance().photoLibrary;
    const QFileInfoList saved = QDir(library).entryInfoList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(QImage(saved[0].filePath()).size(), QSize(900, 675));

    // A phone's 24 MP photo is kept whole, though a screen would show it smaller.
    app.server.route("/photos/large",
                     [bytes = sandbox::Pictures::phonePortrait({4000, 6000})](const sandbox::Request &) {
                         return sandbox::Reply{200, bytes, "image/jpeg"};
                     });
    page.navigate("js://saveimage/" + app.school.url("/photos/large").replace('/', '*'));
    EXPECT_TRUE(app.shows("保存成功！"));
    app.tap("确定");
    const QFileInfoList both = QDir(library).entryInfoList(QDir::Files, QDir::Name);
    ASSERT_EQ(both.size(), 2);
    const QImage large(both.last().filePath());
    EXPECT_EQ(large.size(), QSize(4000, 6000));
    EXPECT_TRUE(sandbox::Pictures::isPhonePortrait(large));

    // Held, so that the notice of the running download can be seen before the failure takes its
    // place.
    app.server.hold("/missing");
    page.navigate("js://saveimage/" + app.school.url("/missing").replace('/', '*'));
    EXPECT_TRUE(app.shows("照片正在下载中..."));
    app.server.release("/missing");
    EXPECT_TRUE(app.shows("文件下载不下来，请稍候重试！"));
    EXPECT_TRUE(app.lacks("照片正在下载中..."));
    app.tap("确定");

    // This path lies below an existing file, so no folder can be made there. The photo itself
    // downloads, and the message differs from that of a failed download.
    library = saved[0].filePath() + "/not a folder";
    page.navigate("js://saveimage/" + app.school.photoUrl(1).replace('/', '*'));
    EXPECT_TRUE(app.shows("图片下载不下来，请稍候重试！"));
}

TEST_F(WebContainer, PickedPeopleReachThePageWhateverTheirNames)
{
    // The name holds a backslash, quotes, a line break and the end of a script element. Put
    // unescaped into a script it would end the string and set a variable, which the check of
    // hacked would show.
    const QString hostile = "\\\");hacked=1;//\n</script>'";
    app.school.rename("1004", hostile);
    app.tap("应用");
    app.tap("通知公告");
    app.tap("写通知");
    // Looks the button up before the page is used, so the page has put it there by then.
    app.find("发送");
    page.tap("#pick");
    app.tap("选择校长室");
    app.tap("确定");
    EXPECT_TRUE(waitFor([&] { return page.evaluate("names.textContent").toString().contains(hostile); }));
    EXPECT_EQ(page.evaluate("typeof hacked"), "undefined");

    // Kept to show that cancelling the second choice leaves the first one standing: the notice
    // must go to the same ids.
    const QString ids = page.evaluate("form.ids.value").toString();
    page.tap("#pick");
    app.tap("取消");
    page.tap("[name=title]");
    // Keys go to whatever has the focus, and the engine reports back later, so both the focus and
    // the typed text are awaited before the next step.
    ASSERT_TRUE(waitFor([&] { return page.evaluate("document.activeElement.name") == "title"; }));
    app.type("周五停课");
    ASSERT_TRUE(waitFor([&] { return page.evaluate("form.elements.title.value") == "周五停课"; }));
    app.tap("发送");
    EXPECT_TRUE(app.shows("通知已发送"));
    const auto notice = app.school.desk<sandbox::AppDesk>().notices().first();
    EXPECT_EQ(notice.title + notice.recipients, "周五停课" + ids);
    EXPECT_TRUE(ids.contains("1004"));
}

TEST_F(WebContainer, AnUploadEndsOnItsResultPage)
{
    app.school.desk<sandbox::AlbumDesk>().fillLibrary();
    app.tap("应用");
    app.tap("班级相册");
    app.tap("上传");
    app.tap("需要一个主题哦");
    app.tap("科技节");
    app.tap("完成");
    app.tap("添加照片");
    app.tap("从相册选择");
    app.tap("IMG_14.jpg");
    app.fill("说说这些照片...", "孩子们的作品");
    app.tap("完成");
    EXPECT_TRUE(page.shows("孩子们的作品"));
    // The width is 0 until the picture has loaded, so this also proves that the result page can
    // fetch the uploaded photo.
    EXPECT_TRUE(page.evaluate("document.images[0].naturalWidth >= 600").toBool());
}

TEST_F(WebContainer, APagesQuestionIsOurAlertAndMayOutliveThePage)
{
    openEcho();
    for (const bool leaveMeanwhile : {false, true}) {
        // The page holds this thread in a loop of its own until it has its answer.
        QTimer answerer;
        answerer.callOnTimeout([&] {
            // The timer fires every 5 ms and does nothing until the question is on the screen.
            if (!app.window().topOverlay())
                return;
            // Stopped before the tap, so that the timer cannot answer a second time if the tap
            // runs the event loop.
            answerer.stop();
            if (leaveMeanwhile)
                app.top<Screen>()->pop();
            app.tap("确定");
        });
        answerer.start(5);
        app.visible<WebView>().first()->evaluate("calls.push(confirm('删除吗？'))");
        ASSERT_TRUE(waitFor([&] { return !answerer.isActive(); }));
        // The first round stays on the page, where the answer is recorded as "true"; in the second
        // the page is gone and the contacts show instead.
        EXPECT_TRUE(leaveMeanwhile ? bool(app.shows("通讯录")) : called("true"));
    }
}

TEST_F(WebContainer, APagesAlertsShowInItsOrderEachOnceTheOneBeforeIsAnswered)
{
    openEcho();
    page.evaluate("alert('第一条'); alert('第二条'); calls.push('f')");
    // The page's script goes on meanwhile.
    EXPECT_TRUE(called("f"));
    EXPECT_TRUE(app.shows("第一条"));
    EXPECT_TRUE(app.lacks("第二条"));
    app.tap("确定");
    EXPECT_TRUE(app.shows("第二条"));
    EXPECT_TRUE(app.lacks("第一条"));
    app.tap("确定");
    // The queue holds no third alert: each call showed exactly one.
    EXPECT_EQ(app.window().topOverlay(), nullptr);
}

TEST_F(WebContainer, AFileInputChoosesInTheClientsOwnChooserFromThePhotoFolderOrHome)
{
    // In the locale of a bare session, whose encoding is plain ASCII, before the engine starts.
    qputenv("LANG", "C");
    qunsetenv("LC_ALL");
    qunsetenv("LC_CTYPE");
    app.school.desk<sandbox::AlbumDesk>().fillLibrary();
    const QDir library(Deployment::sharedInstance().photoLibrary);
    library.mkdir("作业");
    // The upper-case ending tests the page's ".pdf" filter, and the name with a leading dot has to
    // stay out of the chooser's list.
    for (const char *name : {"作业/第一周.PDF", "作业/名单.xlsx", "作业/.隐藏.pdf"}) {
        QFile file(library.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 2048 bytes, which the chooser shows as 2 KB.
        file.write(QByteArray(2048, 'x'));
    }
    openEcho();
    page.evaluate("document.body.innerHTML += '<input type=file id=one><input type=file id=many multiple "
                  "accept=\".pdf,image/*\">'");
    // The page holds this thread in a loop of its own until the chooser answers, so the steps run inside it.
    const auto choose = [&](const char *input, const std::function<void()> &steps) {
        QTimer chooser;
        bool done = false;
        chooser.callOnTimeout([&] {
            if (!app.top<FolderScreen>())
                return;
            // Stopped first, because the steps run the event loop themselves and would otherwise
            // be started again from within.
            chooser.stop();
            steps();
            done = true;
        });
        chooser.start(5);
        page.tap(QString("#") + input);
        EXPECT_TRUE(waitFor([&] { return done; }));
        QVariant names;
        // The script's answer counts only once it is valid; an empty string is valid and means
        // that no file was chosen.
        EXPECT_TRUE(waitFor([&] {
            names = page.evaluate(QString("[...%1.files].map(file => file.name).join()").arg(input));
            return names.isValid();
        }));
        return names.toString();
    };

    // It starts in the photo folder, and its back button leads up.
    const QString one = choose("one", [&] {
        EXPECT_EQ(app.top<Screen>()->title(), library.dirName());
        app.tap("作业");
        EXPECT_TRUE(app.shows("名单.xlsx"));
        EXPECT_TRUE(app.shows("2 KB"));
        EXPECT_TRUE(app.lacks(".隐藏.pdf"));
        app.tap(library.dirName());
        app.tap("IMG_03.jpg");
    });
    EXPECT_EQ(one, "IMG_03.jpg");

    // Several files, from two folders, of the kinds that the page accepts.
    const QString several = choose("many", [&] {
        app.tap("作业");
        EXPECT_TRUE(app.shows("第一周.PDF"));
        EXPECT_TRUE(app.lacks("名单.xlsx"));
        app.tap("第一周.PDF");
        app.tap(library.dirName());
        app.tap("IMG_02.jpg");
        app.tap("IMG_01.jpg");
        // The second tap takes IMG_02.jpg out again, so two files remain of the three that were
        // tapped. The one chosen in the other folder is still among them.
        app.tap("IMG_02.jpg");
        app.tap("完成(2)");
    });
    EXPECT_EQ(several, "第一周.PDF,IMG_01.jpg");

    // A whole folder, for a page that reads one.
    page.evaluate("document.body.innerHTML += '<input type=file id=folder webkitdirectory>'");
    choose("folder", [&] {
        app.tap("作业");
        // When a folder is wanted, tapping a file chooses nothing; the result below is the whole
        // folder.
        app.tap("名单.xlsx");
        app.tap("选择此文件夹");
    });
    // The engine reads the folder after the answer.
    EXPECT_TRUE(waitFor([&] { return page.evaluate("folder.files.length").toInt() > 0; }));
    QStringList inFolder =
        page.evaluate("[...folder.files].map(file => file.webkitRelativePath).join()").toString().split(',');
    // Sorted, since the order in which the engine lists the folder is not part of the test. The
    // hidden file is included here although the chooser did not show it.
    inFolder.sort();
    EXPECT_EQ(inFolder, QStringList({"作业/.隐藏.pdf", "作业/名单.xlsx", "作业/第一周.PDF"}));

    // Without a photo folder it starts at home; a cancel chooses nothing.
    Deployment::sharedInstance().photoLibrary = library.filePath("不在了");
    const QString none = choose("many", [&] {
        EXPECT_EQ(app.top<Screen>()->title(), "主文件夹");
        app.tap("取消");
    });
    EXPECT_EQ(none, "");
    // The cancel has closed the chooser as well.
    EXPECT_FALSE(app.top<FolderScreen>());
}

TEST_F(WebContainer, ACrashedRendererLeavesTheClientRunning)
{
    openEcho();
    const QObjectList parts = app.visible<WebView>().first()->findChildren<QObject *>();
    // Serves as the test for the engine's page among the view's children: an object without this
    // property gives 0, which counts as false.
    const auto renderer = [](const QObject *part) { return part->property("renderProcessPid").toInt(); };
    const auto enginePage = std::ranges::find_if(parts, renderer);
    ASSERT_NE(enginePage, parts.end());
    kill(renderer(*enginePage), SIGKILL);
    // The pid falls to 0 once the engine has noticed the death of its process; only then does
    // leaving the page test the state after a crash.
    ASSERT_TRUE(waitFor([&] { return renderer(*enginePage) == 0; }));
    app.tap("返回");
    openEcho();
}

TEST_F(WebContainer, LeavingAPageThatStillDrawsCrashesNothingNorDoesClosingTheWindowJustAfter)
{
    // The test depends on holding threads at chosen functions, for which the kernel has to allow
    // hardware breakpoints.
    SKIP_WHERE_THE_KERNEL_SETS_NO_HOLD();
    // A tap sets the page turning, and it goes on drawing frames.
    app.server.route("/busy", [](const sandbox::Request &) {
        return sandbox::page("", "<style>.busy #go { animation: turn .3s linear infinite }"
                                 "@keyframes turn { to { transform: rotate(1turn) } }</style>"
                                 "<button id=go onclick=\"document.body.classList.add('busy'); drawn = 0;"
                                 "(function count() { ++drawn; requestAnimationFrame(count) })()\">刷新</button>");
    });
    // Set by openAndTap for the next round, so that the tap in the loop needs no search while the
    // page is drawing.
    QWidget *back = nullptr;
    const auto openAndTap = [&] {
        open(app.school.url("/busy"));
        ASSERT_TRUE(page.shows("刷新"));
        page.tap("#go");
        back = app.find("返回");
        // Left while it draws, at a moment that the page's answer chooses rather than a frame: waiting for the back
        // button would come to rest just when a frame has been handed over, and the compositor waits for the next.
        EXPECT_TRUE(waitFor([&] { return page.evaluate("window.drawn > 3").toBool(); }));
    };
    openAndTap();
    // As on a busy machine: the compositor's thread is slow to hand over a frame that it has drawn, and this thread
    // is held where the engine takes a page's picture away from that compositor.
    const pid_t compositor = EntryHold::threadNamed("VizCompositorTh");
    ASSERT_NE(compositor, 0);
    // The holds find their functions by these mangled names, so a library that names them
    // differently makes the check of failure below fail.
    const EntryHold slowFrames("libQt6WebEngineCore.so.6", "_ZN15QtWebEngineCore10Compositor8observerEv", 15ms,
                               compositor);
    const EntryHold slowLeave("libQt6WebEngineCore.so.6", "_ZN15QtWebEngineCore10Compositor8Observer6unbindEv", 200ms);
    ASSERT_EQ(slowFrames.failure() + slowLeave.failure(), "");
    // The race depends on timing, hence many rounds; they end early once something has failed,
    // since further ones would only add noise.
    for (int round = 0; round < 40 && !HasFailure(); ++round) {
        app.tap(back);
        openAndTap();
    }
    // Shows that the holds really took effect: each of the 40 departures has to enter the held
    // function at least once.
    EXPECT_GE(slowLeave.entries(), 40);
    EXPECT_GT(slowFrames.entries(), 40);
    // The last page is left while it draws, and the client restarts at once, so the window closes
    // straight after the departure.
    app.top<Screen>()->pop();
    app.restart();
}

namespace {

/// Makes perf_event_open fail with `error` in this process and in every program that it starts, as a container's
/// seccomp filter does. Only for a child between fork and exec: it may not return on failure.
void refusePerfEvents(int error)
{
    // Loads the number of the system call. On perf_event_open it falls through to the line that
    // returns the error; on any other it skips that one line and is allowed. The order of the four
    // lines matters, as the jump counts lines.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_perf_event_open, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{.len = std::size(program), .filter = program};
    // Without the first call a process without privileges may not install a filter. A failure ends
    // the child with _exit, which runs no exit handlers copied from the parent.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        _exit(125);
}

/// What a test program's XML report says of its tests.
struct Report {
    // A skipped test is reported with another result and is therefore not counted here.
    int completed = 0;
    /// Each skipped test's name, with its location and reason.
    std::map<std::string, std::string> skipped;
    QStringList failures;

    explicit Report(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // A missing report becomes a failure entry, so it cannot be mistaken for a run in
            // which nothing failed.
            failures << "no report at " + path;
            return;
        }
        QXmlStreamReader reader(&file);
        QString test;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == u"testcase") {
                // The skipped and failure elements lie inside their testcase, so the name read
                // last is the one they belong to.
                test = reader.attributes().value("name").toString();
                completed += reader.attributes().value("result") == u"completed";
            } else if (reader.name() == u"skipped") {
                skipped[test.toStdString()] = reader.readElementText().toStdString();
            } else if (reader.name() == u"failure") {
                failures << test + ": " + reader.readElementText();
            }
        }
        // A report that breaks off, as after a crash while writing, adds a failure too.
        if (reader.hasError())
            failures << reader.errorString();
    }
};

/// The web container's tests that `tests` names, in a program of their own, where perf_event_open fails with `error`
/// unless that is 0.
struct ChildRun {
    int error = 0;
    QString tests;
    QTemporaryDir folder{};
    // Declared after the folder and so destroyed before it: the child is gone by the time the
    // folder with its output is removed.
    QProcess child{nullptr};

    void start()
    {
        child.setProgram(QCoreApplication::applicationFilePath());
        // The filter has a dot after WebContainer, so even "*" does not match the two suites below
        // that start children; a child therefore starts none of its own.
        child.setArguments(
            {"--gtest_filter=WebContainer." + tests, "--gtest_output=xml:" + folder.filePath("report.xml")});
        // The error is copied into the modifier, which runs in the child just before the program
        // starts, so the parent keeps its own perf events.
        if (error != 0)
            child.setChildProcessModifier([error = error] { refusePerfEvents(error); });
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setStandardOutputFile(folder.filePath("output"));
        child.start();
    }
    /// Once the program has ended, all that it said, a sanitizer's report too, for a failure to show; without the
    /// mark of a skipped test, which ctest would take for this one's whatever its result.
    std::string said()
    {
        // Waits without a time limit; the report and the output are complete only after this.
        EXPECT_TRUE(child.waitForFinished(-1));
        QFile output(folder.filePath("output"));
        const std::string said = output.open(QIODevice::ReadOnly)
                                     ? output.readAll().replace("[  SKIPPED ]", "[  skipped ]").toStdString()
                                     : "";
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said;
        return said;
    }
    Report report() const { return Report(folder.filePath("report.xml")); }
};

// Has to equal the test's name above letter by letter, as it is both the child's filter and the
// key in the report.
const std::string heldTest = "LeavingAPageThatStillDrawsCrashesNothingNorDoesClosingTheWindowJustAfter";

} // namespace

TEST(WebContainerWithoutBreakpoints, TheHeldTestSaysWhyItIsSkippedAndTheOthersPass)
{
    // A filter may give any error, so the reason names it first; and it never asks for a setting that already holds.
    const auto refusedBy = [](int error, const char *cause) {
        return AllOf(HasSubstr(QString("the kernel sets no hardware breakpoint in this process (perf_event_open: %1): "
                                       "a seccomp filter, such as a container's, is on this process")
                                   .arg(std::strerror(error))
                                   .toStdString()),
                     HasSubstr(cause), Not(ContainsRegex("perf_event_paranoid is [0-2][^0-9]")));
    };
    struct Refused {
        ChildRun run;
        testing::Matcher<std::map<std::string, std::string>> skipped;
    };
    // The two runs with "*" show that the other tests pass under a refusal and that the held one
    // is the only one skipped; the rest run the held test alone.
    Refused refusals[]{
        // As a user's Debian kernel refuses them, and as a container's filter does.
        {{EACCES, "*"}, ElementsAre(Pair(heldTest, refusedBy(EACCES, "")))},
        {{EPERM, "*"}, ElementsAre(Pair(heldTest, refusedBy(EPERM, "")))},
        // As on a kernel without perf events or without breakpoints, and on a processor without one free.
        {{ENOSYS, heldTest.c_str()},
         ElementsAre(Pair(heldTest, refusedBy(ENOSYS, "; or this kernel has no perf events")))},
        {{ENOENT, heldTest.c_str()},
         ElementsAre(Pair(heldTest, refusedBy(ENOENT, "; or this kernel has no hardware breakpoints")))},
        {{ENOSPC, heldTest.c_str()},
         ElementsAre(Pair(heldTest, refusedBy(ENOSPC, "; or the processor has no hardware breakpoint free")))},
        // Any other error is the hold's own, and fails.
        {{EINVAL, heldTest.c_str()}, testing::IsEmpty()},
    };
    // All children are started before the first is waited for, so they run side by side.
    for (Refused &refused : refusals)
        refused.run.start();
    for (Refused &refused : refusals) {
        ChildRun &run = refused.run;
        SCOPED_TRACE(std::strerror(run.error));
        const std::string said = run.said();
        const Report report = run.report();
        EXPECT_THAT(report.skipped, refused.skipped) << said;
        if (run.error == EINVAL) {
            // Here the test has to fail instead of being skipped, with the error named in its
            // failure.
            EXPECT_EQ(run.child.exitCode(), 1);
            EXPECT_THAT(report.failures.join("\n").toStdString(), HasSubstr(std::strerror(run.error)));
        } else {
            EXPECT_EQ(run.child.exitCode(), 0) << said;
            // A full run has to complete more than ten tests, so that one that ran nearly nothing
            // does not pass. When the held test is the only one, 0 are completed, which -1 lets
            // through.
            EXPECT_GT(report.completed, run.tests == "*" ? 10 : -1);
        }
    }
}

// Where this process can hold a thread, so can the held test's, and a skip there would hide the race that it is there
// to catch: as root, as CI runs, it always runs. Whether a thread can be held is found by holding this one, not by
// asking the probe that decides the skip.
TEST(WebContainerWithBreakpoints, TheHeldTestRunsWhereverAThreadCanBeHeld)
{
    void *const libc = dlopen("libc.so.6", RTLD_NOW);
    const auto getProcessId = reinterpret_cast<pid_t (*)()>(dlsym(libc, "getpid"));
    ASSERT_NE(getProcessId, nullptr);
    QString failure;
    int entries = 0;
    {
        // A hold of 0 ms delays nothing and only counts entries. The inner scope ends it before
        // libc is closed.
        const EntryHold hold("libc.so.6", "getpid", 0ms);
        // Called through the address found in libc, so that the call enters the very function that
        // is held.
        getProcessId();
        failure = hold.failure();
        entries = hold.entries();
    }
    dlclose(libc);
    if (entries == 0) {
        // Then the kernel refuses a breakpoint and the probe says why, or the hold is broken and this fails.
        EXPECT_THAT(failure.toStdString(), StartsWith("the kernel sets no breakpoint: "));
        // The probe has to agree with what was found by trying: a refusal here must have a reason
        // there.
        EXPECT_NE(EntryHold::refusal(), "")
            << "the hold fails where the probe finds nothing in the way: " << qPrintable(failure);
        return;
    }
    EXPECT_EQ(entries, 1);
    // The other direction: a thread was held, so the probe may not report a refusal, which would
    // skip the held test without need.
    EXPECT_EQ(EntryHold::refusal(), "") << "the probe finds a breakpoint refused where a thread has just been held";
    // The error stays 0, so the child runs without the filter, under the same conditions as this
    // process.
    ChildRun run{.tests = heldTest.c_str()};
    run.start();
    const std::string said = run.said();
    const Report report = run.report();
    EXPECT_THAT(report.skipped, testing::IsEmpty()) << "the held test was skipped although a thread can be held here";
    // The filter names one test, so 1 means that it ran to its end; with 0 the child's output is
    // shown.
    EXPECT_EQ(report.completed, 1) << said;
}
