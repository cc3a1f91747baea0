/*
 * Drives the composer by taps and typing, as a user would, and checks the messages on screen, the
 * request that reached the server and the stored post. The fixture opens the composer through the
 * feed, so the feed lies beneath it and is reached again by going back. The last test goes on from
 * sending to showing the post from the database.
 */
#include "CircleApp.h"
#include "sandbox/AlbumDesk.h"

using testing::Contains;
using testing::ElementsAre;

namespace {

class Composer : public testing::Test {
protected:
    void open(const QString &kind)
    {
        app.openFeed();
        app.tap("发送");
        app.tap(kind);
    }
    // Goes through the chooser for one photo at a time, so the order of calls is the order of the
    // pictures.
    void pick(const QString &photo)
    {
        app.tap("添加照片");
        app.tap("从相册选择");
        app.tap(photo);
    }

    CircleApp app;
};

} // namespace

TEST_F(Composer, CutsATextAfterTwoHundredCharacters)
{
    open("发送文字");
    // The emoji is one visible character made of five code points, or eight UTF-16 units. The 199
    // of them make 1592 units but must leave 1 of 200, so a limit by QString::size would fail
    // here.
    app.fill("说点什么吧…", QString("👨‍👩‍👧").repeated(199));
    EXPECT_THAT(app.texts(), Contains("1"));
    // One place is left, so 好 stays and 多 is cut.
    app.type("好多");
    EXPECT_THAT(app.texts(), Contains("0"));
    EXPECT_THAT(app.texts(), Contains(QString("👨‍👩‍👧").repeated(199) + "好"));
}

TEST_F(Composer, SendsATextOnceAndStaysOpen)
{
    open("发送文字");
    app.tap("发送");
    EXPECT_TRUE(app.shows("请输入内容！"));
    app.tap("OK");
    app.fill("说点什么吧…", "你好 & 再见");
    // The reply is held back so that the second tap falls while the first request is under way.
    app.server.hold("send/save");
    app.tap("发送");
    app.tap("发送");
    EXPECT_TRUE(app.shows("正在努力加载数据，请稍侯..."));
    app.server.release("send/save");
    app.settle();
    EXPECT_TRUE(app.shows("发送成功！"));
    app.tap("确定");
    EXPECT_EQ(app.server.count("send/save"), 1);
    EXPECT_EQ(app.server.last("send/save").target,
              "/norv-mobile/client/send/save?access_koken=" + KNBaseService::accessToken());
    EXPECT_EQ(app.formOf("send/save"), "userid=1001&access_token&content=你好 & 再见&sendType=0&shareinfo=");
    EXPECT_THAT(app.rows("SELECT ssqmsgid, sender, sendername, sendertype, createtime FROM ssqmessage"),
                ElementsAre("101|1001|王晓敏|1|20260316103000"));

    for (const auto &[code, text] : {std::pair("201", "发送成功,请等待审核通过！"),
                                     {"501", "发送失败，您已被禁言,请联系管理员！"},
                                     {"", "发送失败！"}}) {
        // The text is not filled in again: each round sends what the composer kept after the round
        // before.
        app.server.replace("send/save", sandbox::Reply::result(code));
        app.tap("发送");
        EXPECT_TRUE(app.shows(text));
        app.tap("确定");
        EXPECT_TRUE(app.lacks("正在努力"));
    }
}

TEST_F(Composer, UploadsItsPhotosInOrderAndTheStoredPostShowsThem)
{
    // The library has to be filled before the picker opens, or there would be no photos to tap.
    app.school.desk<sandbox::AlbumDesk>().fillLibrary();
    open("发送图片");
    app.tap("发送");
    EXPECT_TRUE(app.shows("请选择图片！"));
    app.tap("OK");
    pick("IMG_01.jpg");
    pick("IMG_02.jpg");
    app.tap("发送");
    EXPECT_TRUE(app.shows("发送成功！"));
    QStringList parts;
    for (const sandbox::Part &part : app.server.last("send/save").parts)
        parts << QStringList{part.name, part.fileName, part.contentType}.join(' ').trimmed();
    // Both files go under the same field name, so their order and names tell them apart; the
    // number in the second name is one higher.
    EXPECT_THAT(parts, ElementsAre("userid", "access_token", "content", "sendType", "shareinfo",
                                   "file Documentation1773628200000.jpg image/jpeg",
                                   "file Documentation1773628200001.jpg image/jpeg"));

    app.tap("确定");
    app.tap("返回");
    app.tap("返回");
    // With the query failing, the feed has nothing but the stored post and its pictures to show.
    app.server.fail("send/query");
    app.openFeed();
    EXPECT_TRUE(app.shows("0分钟前"));
    const QSize size = static_cast<ImageView *>(app.find("图片2"))->image().pixels().size();
    EXPECT_EQ(std::min(size.width(), size.height()), 600);
    app.tap("王晓敏的头像");
    EXPECT_TRUE(app.shows("今天"));
}
