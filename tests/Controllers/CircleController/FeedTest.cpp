/*
 * Checks the circle's feed from the outside: how it pages and refreshes, how rows are laid out,
 * and how likes, comments and downloads behave when replies come late, fail or arrive out of
 * order. Most tests publish to the sandbox server, open the feed and compare the listed post ids,
 * which count up from 101 with the newest on top. Holding a route keeps its replies back until
 * release, which lets a test act while a request is under way. Screen, server and database are
 * three separate states, and many tests change one of them behind the others.
 */
#include "CircleApp.h"
#include "Controllers/CircleController/CircleText.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(CircleTime, CountsMinutesThenHoursThenCalendarDays)
{
    const TestRoot root;
    // The clock stands at 10:30:00 on 2026-03-16. A time in the future counts as 0 minutes, and
    // units are rounded down: 09:30:01 is 59 minutes ago. From 24 hours on calendar days count, so
    // 23:59 on the 14th is two days ago after less than 35 hours. A text without a time of day, or
    // with month 13, gives an empty result.
    const std::pair<const char *, const char *> cases[] = {
        {"2026-03-16 10:32:00", "0分钟前"}, {"2026-03-16 09:30:01", "59分钟前"},
        {"20260316093000", "1小时前"},      {"2026-03-15 10:30:01", "23小时前"},
        {"2026-03-15 10:30:00", "昨天"},    {"2026-03-15 00:10:00", "昨天"},
        {"2026-03-14 23:59:00", "2天前"},   {"2026-03-16", ""},
        {"2026-13-16 10:00:00", ""},        {"", ""},
    };
    for (const auto &[time, text] : cases)
        EXPECT_EQ(getShowTime(time), text) << time;
}

TEST(Feed, ShowsTheStoredPageUntilTheServersReplacesIt)
{
    CircleApp app;
    app.publishTexts(12);
    app.openFeed();
    app.tap("返回");
    // Post 110 disappears from the server while the database still has it, so the stored page and
    // the server's differ.
    app.desk.remove(110);
    app.publishTexts(1);

    Clock::sharedInstance().jump(13 * 3'600'000);
    app.server.forgetRequests();
    // While this reply is held, the rows on screen can come from the database alone.
    app.server.hold("send/query");
    app.openFeed();
    EXPECT_EQ(app.listed(), descending(112, 103));
    app.wheel(30);
    EXPECT_EQ(app.server.count("send/query"), 1) << "no older page before the first";
    app.server.release("send/query");
    app.settle();
    // These twelve rows are more than a page of ten, so the older page has followed the first one.
    EXPECT_EQ(app.listed(), descending(113, 111) + descending(109, 101));
    // Post 110 lies within the range of the new page but is not in it, so its stored row has to
    // go.
    EXPECT_THAT(app.rows("SELECT id FROM ssqmessage WHERE ssqmsgid=110"), IsEmpty());
    EXPECT_EQ(app.server.count("oauth/token"), 0) << "the circle does not look at the token's age";
}

TEST(Feed, PagesBackFromItsNewestPostAndStartsOverAfterARefresh)
{
    CircleApp app;
    app.publishTexts(25);
    app.openFeed();
    EXPECT_EQ(app.listed(), descending(125, 116));
    // Published in the middle of paging. Without the fixed maxSendId of 125, page 2 would start at
    // 117 and repeat 117 and 116.
    app.publishTexts(2);
    // Three of the four turns ask: page 2 brings ten posts, page 3 the last five and page 4 none.
    // The empty page marks the end, a short one does not.
    for (int turn = 0; turn < 4; ++turn)
        app.wheel(30);
    EXPECT_EQ(app.listed(), descending(125, 101));
    EXPECT_EQ(app.formOf("send/query"),
              "userid=1001&access_token&maxSendId=125&pagedInfo.currentPageNo=4&pagedInfo.sizePerPage=10");
    app.wheel(-10);
    app.wheel(10);
    EXPECT_EQ(app.server.count("send/query"), 4) << "the end is not asked for twice";

    app.wheel(-50);
    // Pulling down at the top refreshes, which moves the starting point to 127 and sets paging
    // back to its first page.
    app.drag({180, 150}, {180, 400});
    EXPECT_EQ(app.listed(), descending(127, 118));
    app.wheel(30);
    EXPECT_EQ(app.listed(), descending(127, 108));
}

TEST(Feed, ARefreshSupersedesAnOlderPageInEitherOrderOfReplies)
{
    // Request 0 is the older page and request 1 the refresh, so the two rounds cover both orders
    // of arrival.
    for (const int answeredFirst : {0, 1}) {
        CircleApp app;
        app.publishTexts(25);
        app.openFeed();
        app.server.hold("send/query");
        app.wheel(30);
        app.publishTexts(1);
        app.press(Qt::Key_F5);
        ASSERT_EQ(app.server.heldCount(), 2);
        app.server.releaseOne("send/query", answeredFirst);
        app.settle();
        // Answering the older page must leave the refresh running; answering the refresh ends it.
        EXPECT_EQ(app.top<TableScreen>()->tableView()->isRefreshing(), answeredFirst == 0);
        app.server.release("send/query");
        app.settle();
        // Ten rows in both rounds: the older page was asked for from 125 and is dropped, as it
        // does not belong below the new list.
        EXPECT_EQ(app.listed(), descending(126, 117));
        EXPECT_THAT(app.rows("SELECT id FROM ssqmessage WHERE ssqmsgid=126"), testing::SizeIs(1));
        app.wheel(30);
        EXPECT_EQ(app.listed(), descending(126, 107));
    }
}

TEST(Feed, AFailedOlderPageIsAskedForAgainAtTheNextTriggerOnly)
{
    // The feed and a person's timeline page alike.
    for (const QString path : {"send/query", "doOnePersonQuery"}) {
        SCOPED_TRACE(path.toStdString());
        CircleApp app;
        app.publishTexts(25);
        app.openFeed();
        if (path == "doOnePersonQuery")
            app.tap("李建国的头像");
        // A failure is either an error status, even with an empty list as its body, or a good
        // status with a body that is not a list. Neither may pass for the end of the list.
        for (const sandbox::Reply &failure : {sandbox::Reply{500, "[]"}, sandbox::Reply{200, "{}"}}) {
            app.server.replace(path, failure);
            const int asked = app.server.count(path);
            app.wheel(30);
            EXPECT_EQ(app.server.count(path), asked + 1);
            // A minute passes to show that no timer repeats the request.
            Clock::sharedInstance().advance(60'000);
            app.settle();
            EXPECT_EQ(app.server.count(path), asked + 1) << "not asked again by itself";
            app.server.restore(path);
            // Leaving the bottom and coming back is the next trigger, and it has to ask for the
            // same page again.
            app.wheel(-10);
            app.wheel(10);
        }
        EXPECT_EQ(app.listed(), descending(125, 101)) << "no page skipped or shown twice";
        // Fetches the empty page after the last post; from then on the trigger must stay silent.
        app.wheel(30);
        const int asked = app.server.count(path);
        app.wheel(-10);
        app.wheel(10);
        EXPECT_EQ(app.server.count(path), asked) << "an empty list is the end";
    }
}

TEST(Feed, AFailedRefreshKeepsTheRowsAndTheirPaging)
{
    CircleApp app;
    app.publishTexts(25);
    app.openFeed();
    app.server.fail("send/query");
    app.press(Qt::Key_F5);
    EXPECT_FALSE(app.top<TableScreen>()->tableView()->isRefreshing());
    app.server.restore("send/query");
    app.wheel(30);
    // Going on to 106 shows that the failed refresh left both the starting point and the page
    // number alone.
    EXPECT_EQ(app.listed(), descending(125, 106));
}

TEST(Feed, RowHeightsFollowFromCharacterCounts)
{
    const auto text = [](int count) { return QString("字").repeated(count); };
    const auto pictures = [](int count) {
        // The addresses are joined by "<>", so count - 1 separators stand for count pictures, all
        // with empty addresses.
        return KNSSQMessage{.sendType = "1", .dataUrl = QString("<>").repeated(count - 1)};
    };
    const auto liked = [&](int count, int zanNum) {
        return KNSSQMessage{.zanNum = zanNum, .ssqZanList = {{.senderName = text(count)}}};
    };
    const auto answered = [&](int count) {
        return KNSSQMessage{.ssqPlList = {{.senderName = "张三", .hfSenderName = "李四", .content = text(count)}}};
    };
    // An empty post is 87 high. Text breaks after 21 characters, with the joined emoji counted as
    // one: 21 give 107 and 22 give 125. Pictures add 82 for every three, up to three steps, so 7
    // and 10 both give 333. Likers add 20 a line and need a count above zero as well as names. In
    // a comment the names and 回复 take 7 characters, so 13 more fill a line of 20 and 14 start a
    // second.
    const std::pair<KNSSQMessage, int> cases[] = {
        {{}, 87},
        {{.content = text(20) + "👨‍👩‍👧"}, 107},
        {{.content = text(22)}, 125},
        {pictures(3), 169},
        {pictures(4), 251},
        {pictures(7), 333},
        {pictures(10), 333},
        {{.sendType = "2"}, 239},
        {{.sendType = "3", .dataUrl = "a"}, 87},
        {liked(19, 1), 107},
        {liked(20, 1), 127},
        {liked(20, 0), 87},
        {{.zanNum = 2}, 87},
        {answered(13), 107},
        {answered(14), 127},
    };
    for (const auto &[post, height] : cases)
        EXPECT_EQ(SSQMainCell::heightFor(post), height) << post.content.toStdString() << post.dataUrl.toStdString();
}

TEST(Feed, ARowShowsItsPostWithoutCuttingAText)
{
    CircleApp app;
    for (const int length : {24, 23}) {
        const QString id = QString::number(2000 + length);
        // The last character differs from the rest, so a name that lost its end would be noticed.
        // The 24-character name is expected in two pieces of 22 and 2, the 23-character one whole.
        app.school.rename(id, QString("名").repeated(length - 1) + "末");
        const int post = app.publish(
            {.senderId = id, .text = "一\n二\n" + QString("👍").repeated(17), .time = app.startTime().addSecs(-300)});
        app.addLike(post, id);
    }
    app.addComment(102, "1002", "好");
    app.addComment(102, "1003", QString("长").repeated(39), "1002");
    app.openFeed();
    app.wheel(10);
    for (const QString &text :
         QStringList{"学生家长", "5分钟前", "李建国:好", "张雨桐回复李建国:" + QString("长").repeated(39),
                     QString("名").repeated(22), "名末"})
        EXPECT_THAT(app.texts(), Contains(text));
    EXPECT_EQ(app.texts().count(QString("名").repeated(22) + "末"), 2) << "a name, and likers that just fill one line";
    for (const Label *label : app.visible<Label>()) {
        if (label->text().contains("👍") || label->text().contains("长长")) {
            // A label lower than its text needs at its width would cut off the last line.
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
        }
    }
}

TEST(Feed, PicturesFillColumnsAndFurtherOnesScrollIn)
{
    CircleApp app;
    app.publishPictures(10);
    app.openFeed();
    app.wheel(10);
    // Pictures run down a column of three before the next begins: 80 pixels each and 2 between, so
    // the second lies at y 82 and the fourth at x 82.
    EXPECT_EQ(app.find("图片2")->geometry(), QRect(0, 82, 80, 80));
    EXPECT_EQ(app.find("图片4")->geometry(), QRect(82, 0, 80, 80));
    // The tenth lies in a fourth column out of view and is not fetched until it scrolls in.
    EXPECT_EQ(app.server.count("/circle/picture"), 9);
    const QPoint start = app.find("图片8")->mapTo(&app.window(), QPoint(40, 40));
    app.drag(start, start - QPoint(150, 0));
    app.tap("图片10");
    EXPECT_TRUE(app.shows("  (10/10)  看图"));
}

TEST(Feed, ReadsNoFileThatThePlatformNames)
{
    CircleApp app;
    // The name contains "http", so looking for that word anywhere in an address would not tell
    // this path from a web address.
    const QString file = app.scratchPath("http-private.png");
    // A real picture is saved, so reading the file would show it in place of the placeholder.
    ASSERT_TRUE(Image::named("app_icon").pixels().save(file));
    app.publish({.kind = "1", .text = "看图", .pictures = {file, "file://" + file, app.school.url("/missing.jpg")}});
    const auto picture = [&](const char *name) { return static_cast<ImageView *>(app.find(name))->image(); };
    app.openFeed();
    EXPECT_EQ(picture("图片1").name(), "tp");
    EXPECT_EQ(picture("图片2").name(), "tp");
    // A web address that fails to load leaves the cell empty, which sets it apart from the two
    // refused paths above.
    EXPECT_TRUE(picture("图片3").isNull());
    app.tap("李建国的头像");
    EXPECT_EQ(app.visible<ImageView>().last()->image().name(), "tp");
    app.tap("看图");
    EXPECT_EQ(picture("图片1").name(), "tp");
}

TEST(Feed, TheTokenGoesOnlyWithThePlatformsOwnHeads)
{
    CircleApp app;
    // The same sandbox server under another host name: it can record the request, although the
    // address is not one of the platform's.
    const QString foreign = "http://localhost:" + QString::number(app.server.port()) + "/elsewhere.png";
    const auto post = [](int id, const QString &head) {
        return QJsonObject{{"id", id}, {"senderId", 1}, {"isSelfGood", 0}, {"senderHeadimg", head}};
    };
    app.server.replace("send/query",
                       sandbox::Reply::json(QJsonArray{post(2, foreign), post(1, app.school.headUrl("1002"))}));
    app.openFeed();
    // The target is compared whole, so a token added to it would fail the test.
    EXPECT_EQ(app.server.last("elsewhere").target, "/elsewhere.png");
    EXPECT_EQ(app.row(2)->postView->head->image().name(), "contact_icon");
    const ImageView *head = app.row(1)->postView->head;
    EXPECT_EQ(head->image().pixels().size(), head->size() * Image::screenScale) << "the head decoded for its place";
}

TEST(Feed, ALatePictureDoesNotLandInAReusedRow)
{
    CircleApp app;
    app.publishPictures(1);
    app.server.hold("/circle/picture");
    app.openFeed();
    // The row that waits for the first picture is taken over by a post whose address is no web
    // address. When the held picture arrives, the placeholder has to stay.
    app.desk.removeAll();
    app.publish({.kind = "1", .pictures = {"nowhere"}});
    app.press(Qt::Key_F5);
    app.server.release("/circle/picture");
    EXPECT_EQ(static_cast<ImageView *>(app.find("图片1"))->image().name(), "tp");
}

TEST(Feed, RemembersOnlyTheUsersOwnBackground)
{
    CircleApp app;
    app.publishTexts(1);
    app.openFeed();
    const auto background = [&] { return static_cast<ImageView *>(app.find("背景图片"))->image().pixels(); };
    const QImage own = background();
    EXPECT_FALSE(own.isNull());
    app.tap("李建国的头像");
    EXPECT_EQ(app.formOf("getBgImg"), "userId=1002&access_token");
    // The other person's background has to differ, or the check at the end would prove nothing.
    EXPECT_NE(background(), own);
    app.tap("返回");
    app.tap("返回");

    // The server now refuses the background, so the feed must fall back on the remembered one,
    // which the visit to the other person must not have replaced.
    app.server.answer("getBgImg", R"({"resultCode":"501"})");
    app.openFeed();
    EXPECT_EQ(background(), own);
}

TEST(FeedLikes, TheChooserTogglesAndLikesAndUnlikes)
{
    CircleApp app;
    app.publishTexts(2);
    app.openFeed();
    app.tap(app.row(102)->postView->zanorplBtn);
    // With one chooser open, a tap on another row's button closes it and opens none.
    app.tap(app.row(101)->postView->zanorplBtn);
    EXPECT_TRUE(app.lacks("评论"));

    app.server.hold("saveGoodNum");
    app.choose(101, "点赞");
    // A second tap while the first like is under way must not send another request.
    app.tap("点赞");
    app.server.release("saveGoodNum");
    app.settle();
    EXPECT_TRUE(app.shows("点赞成功！"));
    EXPECT_EQ(app.server.count("saveGoodNum/101"), 1);
    // 87 for the empty row, 20 for its line of text and 20 for the new line of likers.
    EXPECT_EQ(app.row(101)->height(), 127);
    // Once in the feed's head and once among the likers; after the unlike just one is left.
    EXPECT_EQ(app.texts().count("王晓敏"), 2);
    app.advance(2000);
    EXPECT_TRUE(app.lacks("点赞"));

    app.server.fail("deletePraise");
    // The failed unlike must leave the post liked, so that 取消 is offered again below.
    app.choose(101, "取消");
    EXPECT_TRUE(app.shows("取消赞失败！"));
    app.server.restore("deletePraise");
    app.choose(101, "取消");
    EXPECT_TRUE(app.shows("取消赞成功！"));
    EXPECT_EQ(app.texts().count("王晓敏"), 1);
    EXPECT_THAT(app.rows("SELECT zannum, iszan FROM ssqmessage WHERE ssqmsgid=101"), ElementsAre("0|0"));
}

TEST(FeedLikes, AnAnswerFindsItsPostWhereverItHasMoved)
{
    CircleApp app;
    app.publishTexts(3);
    app.openFeed();
    app.server.hold("saveGoodNum");
    app.choose(103, "点赞");
    app.tap(app.row(102)->postView->zanorplBtn);
    app.choose(102, "点赞");
    // The server forgets this like before the refresh, so the new row arrives without it and the
    // late answer has to set it.
    app.desk.change(102, [](CircleApp::Post &post) { post.likes.clear(); });
    app.publishTexts(2);
    app.desk.remove(103);
    // Post 102 moves from the second row to the third and 103 is gone. An answer kept by row
    // number would mark 104, so it has to be matched by post id.
    app.press(Qt::Key_F5);
    app.server.release("saveGoodNum");
    app.settle();
    EXPECT_TRUE(app.shows("点赞成功！"));
    EXPECT_THAT(app.listed(), ElementsAre(105, 104, 102, 101));
    for (const SSQPost &post : app.top<KNSSQMainController>()->posts())
        EXPECT_EQ(post->isZan, post->ssqMsgId == 102) << post->ssqMsgId;
}

TEST(FeedLikes, APostThatIsNotStoredKeepsItsRow)
{
    CircleApp app;
    app.publishPictures(1);
    app.openFeed();
    // The rows vanish from the database while the feed still shows them, so the like and the
    // viewer have to work from the post in memory.
    app.execute({"DELETE FROM ssqmessage"});
    app.choose(101, "点赞");
    app.tap("图片1");
    EXPECT_TRUE(app.shows("取消"));
    app.tap("返回");
    EXPECT_TRUE(app.shows("看图"));
}

TEST(FeedComments, AReplyAddressesTheWriterOfTheLineAlsoAfterARefresh)
{
    CircleApp app;
    app.publishTexts(1);
    app.addComment(101, "1003", "同意", "1005");
    app.openFeed();
    app.tap("张雨桐回复刘思琪:同意");
    // The line is from 张雨桐 to 刘思琪, and the reply goes to its writer; the form below therefore
    // carries userId 1003.
    EXPECT_TRUE(app.shows("回复张雨桐:"));
    EXPECT_FALSE(app.find("提交")->isEnabled());
    // A single space is enough to send and reaches the server untrimmed.
    app.type(" ");
    app.publishTexts(1);
    // The refresh puts a new post above this one while the reply is being written; text and
    // addressee must survive it.
    app.press(Qt::Key_F5);

    app.server.hold("saveLy");
    app.tap("提交");
    // The key and the second tap fall while the first request is held, so the count of one below
    // covers both ways of sending.
    app.press(Qt::Key_Return);
    app.tap("提交");
    // The server has the reply by now, so this refresh shows it before the held answer arrives,
    // and the answer must not add it again.
    app.press(Qt::Key_F5);
    app.server.release("saveLy");
    app.settle();
    EXPECT_TRUE(app.shows("评论成功！"));
    EXPECT_EQ(app.server.count("saveLy"), 1);
    EXPECT_EQ(app.formOf("saveLy"), "access_token&content= &sendId=101&userId=1003");
    EXPECT_TRUE(app.lacks("提交"));
    EXPECT_EQ(app.texts().count("王晓敏回复张雨桐: "), 1) << "the refresh has brought the reply already";
    EXPECT_THAT(app.row(102)->message->ssqPlList, IsEmpty());
}

TEST(FeedComments, AFailureAndAScrollKeepTheTextAndATapDropsIt)
{
    CircleApp app;
    app.publishTexts(1);
    app.openFeed();
    app.choose(101, "评论");
    EXPECT_TRUE(app.shows("评论李建国:"));
    app.type("草稿");
    // A tap on the post closes the input and drops the draft: 草稿 is missing from the form at the
    // end.
    app.tap("动态101");
    EXPECT_TRUE(app.lacks("提交"));

    app.tap("评论");
    app.type("好");
    // Scrolling closes input and chooser but keeps the text, so 好 is still there when the input
    // opens again.
    app.wheel(1);
    EXPECT_TRUE(app.lacks("提交"));
    EXPECT_TRUE(app.lacks("点赞"));
    app.choose(101, "评论");
    app.server.fail("saveLy");
    app.tap("提交");
    EXPECT_TRUE(app.shows("评论失败！"));
    app.server.restore("saveLy");
    // Typed after the failed send and added to the kept text, which makes 好！.
    app.type("！");
    app.press(Qt::Key_F5);
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.shows("王晓敏:好！"));
    EXPECT_EQ(app.formOf("saveLy"), "access_token&content=好！&sendId=101");
}

TEST(FeedDownloads, AShownPictureStopsWithItsRowAndAPageIsStoredWithoutItsScreen)
{
    CircleApp app;
    app.publishPictures(1);
    // Far larger than what the sockets between hold, and slow.
    const QByteArray picture(8 * 1024 * 1024, 'x');
    // Shared between the test and the reply held by the server, so the test can read how much was
    // written.
    const auto traffic = std::make_shared<sandbox::Traffic>();
    app.server.replace("/circle/picture", sandbox::Reply{200, picture, "image/jpeg", {}, 200'000, traffic});
    app.server.hold("/circle/picture");
    app.openFeed();
    ASSERT_EQ(app.server.heldCount(), 1);
    // Going back comes before the release, so the picture has no row left when its bytes start to
    // flow.
    app.tap("返回");
    app.server.release("/circle/picture");
    EXPECT_TRUE(waitFor([&] { return traffic->finished == 1; }));
    // Less than half was written, so the transfer was cut short and did not run to its end unseen.
    EXPECT_LT(traffic->written, picture.size() / 2);

    app.server.restore("/circle/picture");
    app.publishTexts(1);
    app.server.hold("send/query");
    app.openFeed();
    app.tap("返回");
    app.server.release("send/query");
    app.settle();
    // Unlike a picture, a page is still of use without its screen: the post from before and the
    // new one are both stored.
    EXPECT_EQ(app.rows("SELECT count(*) FROM ssqmessage"), QStringList{"2"});
}
