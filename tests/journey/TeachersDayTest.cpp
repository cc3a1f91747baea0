/*
 * Takes one client through a teacher's day, each step beginning on the screen where the one before
 * it ended, so their order matters. The steps act on labels as a user would, and check the outcome
 * in the window and in the client's database or the sandbox's desks. Afterwards the client is
 * started again with the servers down, to see that a failed login leaves the stored data as it was
 * and that the history is still there once login works.
 */
#include "sandbox/AlbumDesk.h"
#include "sandbox/AppDesk.h"
#include "sandbox/CircleDesk.h"
#include "sandbox/PayDesk.h"
#include "support/RealClient.h"

using testing::ElementsAre;

namespace {

void chatBothWays(RealClient &client)
{
    client.tap("李建国");
    client.fill("消息内容", "下午的课我来代。");
    client.tap("发送");
    EXPECT_TRUE(client.shows("收到，我看一下。"));
    // A single "1" also means a single row: a message stored twice would fail here.
    EXPECT_THAT(client.rows("SELECT successSend FROM message WHERE content='下午的课我来代。'"), ElementsAre("1"));
    client.tap("返回");
}

void acceptAFriend(RealClient &client)
{
    client.tap("通讯录");
    client.tap("新朋友");
    client.tap(client.school.nameOf("2141"));
    client.tap("同意加TA为好友");
    client.tap("OK");
    EXPECT_TRUE(client.shows("您有2个好友请求"));
    client.tap("返回");
    EXPECT_TRUE(client.await([&] { return client.school.server.count("getContactList") >= 2; }));
}

// Chooses no tab first, so it relies on `acceptAFriend` leaving the contacts in front.
void postLikeAndComment(RealClient &client)
{
    client.tap("师生圈");
    EXPECT_TRUE(client.shows("李建国"));
    client.tap("发送");
    client.tap("发送图片");
    client.fill("说点什么吧…", "孩子们今天画的远山");
    client.tap("添加照片");
    client.tap("从相册选择");
    client.tap("IMG_01.jpg");
    // The picked photo is written to the data directory in its own time, so the post is sent only
    // once the file is there. `useWebApps` counts on this file too: its own photo makes the
    // second.
    EXPECT_TRUE(client.await([] { return !QDir(Root::dataDirectory()).entryList({"Documentation*.jpg"}).isEmpty(); }));
    client.tap("发送");
    client.tap("确定");
    client.tap("返回");
    client.tap("返回");
    client.tap("师生圈");
    EXPECT_TRUE(client.shows("孩子们今天画的远山"));
    client.tap("点赞或评论");
    client.tap("点赞");
    // Reads the posts afresh at each call, so that waiting on it can see a like arrive.
    const auto newest = [&] { return client.school.desk<sandbox::CircleDesk>().posts().last(); };
    EXPECT_TRUE(client.await([&] { return newest().likes.size() == 1; }));
    client.tap("点赞或评论");
    client.tap("评论");
    client.type("都是他们自己调的颜色");
    client.tap("提交");
    EXPECT_TRUE(client.shows("王晓敏:都是他们自己调的颜色"));
    EXPECT_EQ(newest().pictures.size(), 1);
    EXPECT_EQ(newest().comments.size(), 1);
    client.tap("返回");
}

// Goes back and forth between the page and the client's own screens: `#pick` is pressed in the
// page, the person is chosen in the client, and the name must then show in the page.
void useWebApps(RealClient &client)
{
    client.tap("应用");
    client.tap("通知公告");
    client.tap("写通知");
    client.tapInPage("#pick");
    client.tap("选择校长室");
    client.tap("确定");
    EXPECT_TRUE(client.pageShows("陈志远"));
    client.tap("返回");

    client.tap("我的相册");
    client.tap("上传");
    client.tap("添加照片");
    client.tap("从相册选择");
    client.tap("IMG_02.jpg");
    EXPECT_TRUE(client.await([] { return QDir(Root::dataDirectory()).entryList({"Documentation*.jpg"}).size() == 2; }));
    client.fill("说说这些照片...", "窗外的山");
    client.tap("完成");
    EXPECT_TRUE(client.pageShows("窗外的山"));
    client.tap("返回");
}

// The order comes in by a URL, as from another program, while the client is running. It is paid in
// the wallet's page, and must then appear as paid in the list of orders.
void payForAnotherApplication(RealClient &client)
{
    client.openUrl(sandbox::PayDesk::requestUrl(sandbox::PayDesk::sampleOrder()));
    client.tap("确认支付");
    EXPECT_TRUE(client.pageShows("模拟钱包"));
    client.tapInPage("#pay");
    EXPECT_TRUE(client.shows("支付成功"));
    client.tap("完成");
    client.tap("我");
    client.tap("我的订单");
    EXPECT_TRUE(client.pageShows("已支付"));
    client.tap("返回");
}

void changeIdentityAndLogOut(RealClient &client)
{
    client.tap("我");
    client.tap("设置");
    client.tap("切换身份");
    client.tap("学生家长-" + sandbox::schoolName);
    client.awaitChat(sandbox::parentId);
    // Checked without waiting: the teacher must be gone from chat by the time the parent is there.
    EXPECT_FALSE(client.chat.isOnline(sandbox::teacherId));
    client.tap("我");
    EXPECT_TRUE(client.shows("王一诺的妈妈"));
    client.tap("设置");
    client.tap("退出登录");
    EXPECT_TRUE(client.await([&] { return !client.chat.isOnline(sandbox::parentId); }));
}

// The rows of every table in one list. Two such lists are equal only if the rows come in the same
// order as well.
QStringList everythingStored(const RealClient &client)
{
    QStringList rows;
    for (const QString &table : client.rows("SELECT name FROM sqlite_master WHERE type='table'"))
        rows << client.rows("SELECT * FROM " + table);
    return rows;
}

} // namespace

TEST(Journey, ATeachersDay)
{
    RealClient client;
    client.chat.seedConversations();
    client.school.desk<sandbox::AlbumDesk>().fillLibrary();
    client.startFirstRun();
    for (const auto step : {chatBothWays, acceptAFriend, postLikeAndComment, useWebApps, payForAnotherApplication,
                            changeIdentityAndLogOut}) {
        step(client);
        // A later step could not find its screen after a failed one, so the day ends here.
        ASSERT_FALSE(HasFailure());
    }
    // The client has quit before its database is read, so the copy holds what it wrote on its way
    // out.
    client.quit();
    const QStringList stored = everythingStored(client);

    // The next morning the school's servers are down.
    client.school.server.stop();
    client.chat.chatServer.stop();
    client.launch();
    client.fill("用户名", "teacher");
    client.fill("密码", "123456");
    client.tap("登录");
    EXPECT_TRUE(client.shows("登录失败,请重新登录."));
    client.tap("OK");
    // The failed login must have neither added, changed nor removed a row.
    EXPECT_EQ(everythingStored(client), stored);

    // The same port as before, because the client is still running and knows the server by it. The
    // chat server is not started again, so the message looked for below must come from the
    // client's own store.
    ASSERT_TRUE(client.school.server.start(client.school.server.port()));
    client.tap("登录");
    client.tap("教师-" + sandbox::schoolName);
    client.tap("李建国");
    EXPECT_TRUE(client.shows("下午的课我来代。"));
    client.quit();

    // Read after the client has quit, so its last output is searched too.
    for (const QString &token : client.school.tokens())
        EXPECT_FALSE(client.console().contains(token));
    EXPECT_FALSE(client.console().contains("4QrcOUm6Wau"));
}
