#include "Common/Deployment.h"
#include "Common/DownloadFolder.h"
#include "Controllers/AppController/KNAppViewController.h"
#include "Platform/Defaults.h"
#include "Ui/WebView.h"
#include "sandbox/AppDesk.h"
#include "support/WebPage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The notice of the parents' meeting, open in its web app, with the files that it links to.
struct Attachments : testing::Test {
    TestApp app;
    WebPage page{app};
    const QList<sandbox::AppDesk::Attachment> files = app.school.desk<sandbox::AppDesk>().attachments();

    Attachments()
    {
        app.signIn();
        app.tap("应用");
        app.tap("通知公告");
        EXPECT_TRUE(page.shows("家长回执.docx"));
    }
    static QString folder() { return Deployment::sharedInstance().downloadFolder; }
    /// Every file in the folder, hidden ones too, by name.
    static QStringList inFolder()
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    static QByteArray bytesOf(const QString &name)
    {
        QFile file(folder() + '/' + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : "(none)";
    }
    const sandbox::AppDesk::Attachment &file(const QString &title) const
    {
        return *std::ranges::find(files, title, &sandbox::AppDesk::Attachment::title);
    }
    void tap(const QString &title) { page.tap("a[href='" + file(title).path + "']"); }
};

} // namespace

TEST_F(Attachments, APdfShowsInThePageAndTheOthersAreKeptUnderTheirOwnNamesBesideWhatIsThere)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    QFile taken(folder() + "/家长回执.docx");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly) && taken.write("mine") == 4);
    taken.close();

    struct Case {
        const char *title;
        /// By the address, by Content-Disposition in RFC 5987 and in raw UTF-8, and by the link.
        const char *keptAs;
    };
    for (const auto &[title, keptAs] : {Case{"家长回执.docx", "家长回执 (1).docx"}, Case{"座位表.xlsx", "座位表.xlsx"},
                                        Case{"活动照片.zip", "活动照片.zip"}, Case{"课程表", "三年级课程表.xlsx"}}) {
        SCOPED_TRACE(title);
        tap(title);
        EXPECT_TRUE(app.shows("已保存到 " + folder() + '/' + keptAs));
        app.screenshot("attachment-saved");
        EXPECT_EQ(bytesOf(keptAs), file(title).reply.body);
        EXPECT_EQ(app.server.last(file(title).path).param("access_token"), *Defaults::text("access_token"));
        app.tap("关闭");
    }
    EXPECT_EQ(bytesOf("家长回执.docx"), "mine");
    EXPECT_THAT(inFolder(),
                ElementsAre("三年级课程表.xlsx", "家长回执 (1).docx", "家长回执.docx", "座位表.xlsx", "活动照片.zip"));

    // The teacher opens one with the desktop's program for it.
    tap("座位表.xlsx");
    app.tap("打开");
    EXPECT_EQ(app.openedUrls.value(0), QUrl::fromLocalFile(folder() + "/座位表 (1).xlsx").toString(QUrl::FullyEncoded));

    tap("家长会议程.pdf");
    ASSERT_TRUE(
        waitFor([&] { return QUrl(app.visible<WebView>().first()->address()).path().endsWith("/agenda.pdf"); }));
    EXPECT_TRUE(waitFor([&] { return page.evaluate("document.embeds[0]?.type") == "application/pdf"; }));
    EXPECT_TRUE(app.lacks("已保存到"));
    EXPECT_EQ(inFolder().size(), 6);
}

TEST_F(Attachments, AFailureSaysSoAndLeavesNoFile)
{
    app.server.fail(file("课程表").path);
    tap("课程表");
    EXPECT_TRUE(app.shows("三年级课程表.xlsx 下载不下来，请稍候重试！"));
    app.tap("确定");

    // It breaks off each time that the engine asks again.
    sandbox::Reply broken = file("活动照片.zip").reply;
    broken.breaksAfter = broken.body.size() / 2;
    app.server.replace(file("活动照片.zip").path, broken);
    tap("活动照片.zip");
    EXPECT_TRUE(app.shows("活动照片.zip 下载不下来，请稍候重试！"));
    app.tap("确定");
    EXPECT_THAT(inFolder(), IsEmpty());

    // The file that it comes into can no longer take it, as on a full disk.
    sandbox::Reply slow = file("活动照片.zip").reply;
    slow.bytesPerSecond = slow.body.size() / 2;
    app.server.replace(file("活动照片.zip").path, slow);
    tap("活动照片.zip");
    ASSERT_TRUE(waitFor([&] { return inFolder().contains("活动照片.zip.part"); }));
    const QString partial = folder() + "/活动照片.zip.part";
    ASSERT_TRUE(QFile::remove(partial) && QDir().mkpath(partial + "/in the way"));
    EXPECT_TRUE(app.shows("活动照片.zip 无法保存到 " + folder() + "：无法写入文件"));
    app.tap("确定");
    ASSERT_TRUE(QDir(partial).removeRecursively());
    EXPECT_THAT(inFolder(), IsEmpty());

    // A folder that cannot be made.
    const QString blocked = folder() + "/座位表.xlsx";
    ASSERT_TRUE(QFile(blocked).open(QIODevice::WriteOnly));
    Deployment::sharedInstance().downloadFolder = blocked + "/下载";
    tap("座位表.xlsx");
    EXPECT_TRUE(app.shows("座位表.xlsx 无法保存到 " + blocked + "/下载：无法建立文件夹"));
    EXPECT_EQ(QFileInfo(blocked).size(), 0);
    app.tap("确定");
    // One that takes no file, whoever asks.
    Deployment::sharedInstance().downloadFolder = "/proc";
    tap("座位表.xlsx");
    EXPECT_TRUE(app.shows("座位表.xlsx 无法保存到 /proc：无法写入文件"));
}

TEST_F(Attachments, OneStillComingWhenTheAppIsLeftIsCancelledAndLeavesNothing)
{
    sandbox::Reply slow = file("活动照片.zip").reply;
    slow.bytesPerSecond = slow.body.size() / 20;
    // By its back button, and by quitting the client while a download comes chunked, without a length: then it
    // shows how much has come.
    for (const bool quits : {false, true}) {
        SCOPED_TRACE(quits ? "quits" : "goes back");
        slow.ranges = !quits;
        app.server.replace(file("活动照片.zip").path, slow);
        tap("活动照片.zip");
        EXPECT_TRUE(app.shows("正在下载 活动照片.zip"));
        const QRegularExpression progress(quits ? "活动照片.zip [0-9.]+ kB" : "活动照片.zip [1-9][0-9]?%");
        EXPECT_TRUE(waitFor([&] { return app.texts().join(" ").contains(progress); }))
            << app.texts().join(" ").toStdString();
        EXPECT_THAT(inFolder(), testing::Contains("活动照片.zip.part"));
        if (!quits) {
            app.screenshot("attachment-progress");
            // The page goes on meanwhile.
            tap("家长回执.docx");
            app.tap("关闭");
        }
        if (quits) {
            app.restart();
        } else {
            app.tap("返回");
            EXPECT_TRUE(app.lacks("正在下载"));
            app.tap("通知公告");
            EXPECT_TRUE(page.shows("家长回执.docx"));
        }
        EXPECT_TRUE(waitFor([] { return inFolder() == QStringList{"家长回执.docx"}; }))
            << inFolder().join(", ").toStdString();
        EXPECT_TRUE(app.lacks("已保存到"));
    }
}

TEST_F(Attachments, OnOtherHostsCarryNoToken)
{
    const QString elsewhere = app.school.url("/other/").replace("127.0.0.1", "localhost");
    app.server.route("/other/", [](const sandbox::Request &) {
        return sandbox::Reply{200, "别处的文件", "application/zip"};
    });
    page.evaluate("document.body.innerHTML += '<a id=plain href=" + elsewhere +
                  "a.zip>a</a><a id=named href=" + elsewhere + "b download=b.zip>b</a>'");
    for (const char *link : {"#plain", "#named"}) {
        page.tap(link);
        app.tap("关闭");
    }
    // As browsers do, the engine names a file from another host by its address rather than by the link.
    EXPECT_THAT(inFolder(), ElementsAre("a.zip", "b"));
    EXPECT_EQ(app.server.last("/other/a.zip").target, "/other/a.zip");
    EXPECT_EQ(app.server.last("/other/b").target, "/other/b");
    EXPECT_FALSE(app.server.last("/other/b").headers["referer"].contains(*Defaults::text("access_token")));
    EXPECT_FALSE(app.logged(*Defaults::text("access_token")));
}

TEST_F(Attachments, OneThatComesOnceItsAppHasGoneIsDroppedWhileAnotherPageStaysOpen)
{
    WebView other;
    other.load("about:blank");
    ASSERT_TRUE(waitFor([&] { return !other.isLoading(); }));
    // By the link's download name, which the engine fetches apart from the page, and by a navigation.
    for (const char *title : {"课程表", "活动照片.zip"}) {
        SCOPED_TRACE(title);
        sandbox::Reply slow = file(title).reply;
        slow.traffic = std::make_shared<sandbox::Traffic>();
        slow.bytesPerSecond = std::max<qint64>(slow.body.size() / 60, 1);
        app.server.replace(file(title).path, slow);
        app.server.hold(file(title).path);
        tap(title);
        ASSERT_TRUE(waitFor([&] { return app.server.heldCount() == 1; }));
        app.tap("返回");
        app.server.release(file(title).path);
        // The engine lets it go rather than hand it to the page still open.
        EXPECT_TRUE(waitFor([&] { return slow.traffic->finished == 1; }));
        EXPECT_LT(slow.traffic->written, slow.body.size());
        EXPECT_THAT(inFolder(), IsEmpty());
        EXPECT_TRUE(app.lacks("正在下载"));
        app.tap("通知公告");
        EXPECT_TRUE(page.shows("家长回执.docx"));
    }
}
