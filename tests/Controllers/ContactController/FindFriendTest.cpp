/*
 * Plays through the new-friend screen: answering requests in the list or on a person's card,
 * searching by phone number and leaving again. Replies that the screen should find on opening are
 * scripted before openFindFriend, those to later taps after it. Counts of dealAddContact and
 * serarchContact show which taps led to a request, and held replies make two actions overlap.
 */
#include "Controllers/ContactController/ContactFixture.h"
#include "Controllers/ContactController/KNContactMainController.h"
#include "Controllers/ContactController/KNFindNewFriendController.h"
#include "Ui/TabBarController.h"

using FindFriend = ContactFixture;

TEST_F(FindFriend, AnAcceptedFriendIsOnTheListOnReturn)
{
    openFindFriend();
    EXPECT_TRUE(app.shows(" 您有3个好友请求需要处理:"));
    EXPECT_TRUE(app.shows("[学生家长]想请教一下孩子的阅读"));
    app.tap("接受");
    EXPECT_TRUE(app.shows("已接受该好友的添加请求."));
    app.tap("OK");
    // With one of three requests accepted and one refused, 1 is left in the heading and, after
    // Escape, in the tab's badge.
    app.tap("拒绝");
    app.tap("OK");
    EXPECT_TRUE(app.shows(" 您有1个好友请求需要处理:"));

    app.press(Qt::Key_Escape);
    EXPECT_EQ(app.top<KNContactMainController>()->tabBarController()->tabBar()->items()[2].badgeValue, "1");
    // The pattern takes in 2140 to 2149 and the comparison drops 2140, so all three applicants
    // would show here; just the accepted one may.
    EXPECT_EQ(app.rows("SELECT contactIdentityId, relation FROM contact WHERE contactIdentityId LIKE '214_' AND "
                       "contactIdentityId > '2140'"),
              QStringList{"2141|friend"});
}

TEST_F(FindFriend, CarriesIdsAsTextAndAnswersEachPersonOnceAtATime)
{
    // Read as a number, 007 would lose its zeros and name another person. The text 100% must come
    // out as written, percent sign included.
    server.answer("getRequestList", R"([{"userId":"007","name":"甲","applyContent":"100%"}])");
    openFindFriend();
    EXPECT_TRUE(app.shows("100%"));
    server.hold("dealAddContact");
    app.tap("接受");
    // The accept is still pending, so this tap on the same person must not send a second, opposite
    // answer.
    app.tap("拒绝");
    release("dealAddContact");
    EXPECT_EQ(server.count("dealAddContact"), 1);
    EXPECT_EQ(server.last("dealAddContact").param("friendId"), "007");
    EXPECT_TRUE(app.shows("操作失败,请稍后重试."));
    app.tap("OK");
    // The failure has freed the person for another answer, and the refusal goes out with flag 1.
    app.tap("拒绝");
    EXPECT_EQ(server.last("dealAddContact").param("flag"), "1");
}

TEST_F(FindFriend, TheRowAndTheCardCannotContradictEachOther)
{
    server.answer("getRequestList", R"([{"userId":"2141","name":"甲某"}])");
    openFindFriend();
    server.hold("dealAddContact");
    app.tap("接受");
    app.tap("甲某");
    app.tap("拒绝加TA为好友");
    release("dealAddContact");
    EXPECT_EQ(server.count("dealAddContact"), 1);
    app.tap("OK");
    app.tap("返回");

    // The other way round: the card accepts first and the row's refusal comes while that is
    // pending, so the total goes from 1 to 2 and not to 3.
    server.hold("dealAddContact");
    app.tap("甲某");
    app.tap("同意加TA为好友");
    app.tap("返回");
    app.tap("拒绝");
    release("dealAddContact");
    EXPECT_EQ(server.count("dealAddContact"), 2);
}

TEST_F(FindFriend, SearchesWholeNumbersOnly)
{
    openFindFriend();
    // Nothing, ten digits, and ten digits with a letter. The last has the eleven characters of a
    // phone number, so checking the length alone would let it through.
    for (const char *text : {"", "1380000100", "1380000100a"}) {
        search(text);
        EXPECT_TRUE(app.shows("请您输入手机号码进行查找."));
        app.tap("OK");
    }
    EXPECT_EQ(server.count("serarchContact"), 0);

    for (const auto &[number, text] : {std::pair{"13900000000", " 没有查找到任何联系人"},
                                       {"13800001005", "刘思琪(我的好友)"},
                                       {"13800001001", "王晓敏(我)"}}) {
        search(number);
        EXPECT_TRUE(app.shows(text));
    }
    app.tap("王晓敏(我)");
    EXPECT_TRUE(app.lacks("添加到通讯录") && app.lacks("发起聊天"));
}

TEST_F(FindFriend, EmptyingTheFieldForgetsTheSearchButNotTheRequests)
{
    openFindFriend();
    app.fill("请输入手机号码查找联系人", "13800001005");
    app.tap("清除");
    EXPECT_TRUE(app.shows(nameOf("2141")));
    // The number was typed but not submitted, so a refresh after clearing has nothing to search
    // for.
    app.press(Qt::Key_F5);
    EXPECT_EQ(server.count("serarchContact"), 0);

    search("13800001005");
    app.tap("清除");
    EXPECT_TRUE(app.lacks("刘思琪") && app.lacks("查找到"));
    EXPECT_TRUE(app.shows(nameOf("2141")));
}

TEST_F(FindFriend, AFailedSearchIsNotNobodyFound)
{
    openFindFriend();
    server.fail("serarchContact");
    // Taking one request away first makes the heading drop from 3 to 2, which shows that a search
    // also reloads the requests and that its failure does not hold them back.
    desk().removeRequest("2143", "1001");
    search("13800001005");
    EXPECT_TRUE(app.shows("操作失败,请稍后重试."));
    EXPECT_TRUE(app.lacks("没有查找到"));
    EXPECT_TRUE(app.shows(" 您有2个好友请求需要处理:"));
}

TEST_F(FindFriend, AnOlderReplyNeverReplacesANewer)
{
    openFindFriend();
    for (const char *held : {"serarchContact", "getRequestList"}) {
        server.hold(held);
        search("13800001005");
        search("13800001006");
        // Index 1 is the reply to the later search, so the newer result arrives first and the
        // older one after it. The loop does this for both requests that a search sends.
        server.releaseOne(held, 1);
        EXPECT_TRUE(app.shows("赵明轩"));
        release(held);
        EXPECT_TRUE(app.lacks("刘思琪"));
        app.tap("清除");
    }
}

TEST_F(FindFriend, ScrollingUpBringsTheSearchBarBack)
{
    // Adds 29 requests to the three present, enough rows for the search bar to start out of view.
    for (int id = 2001; id < 2030; ++id)
        desk().addRequest({QString::number(id), "1001", ""});
    openFindFriend();
    EXPECT_TRUE(app.lacks("请输入手机号码查找联系人"));
    app.wheel(-1);
    EXPECT_TRUE(app.shows("请输入手机号码查找联系人"));
}

TEST_F(FindFriend, ItsOwnBackButtonStandsWhereEveryOtherDoes)
{
    const auto placeOfBack = [this] {
        const QWidget *back = app.find("返回");
        // Window coordinates make the buttons of two different screens comparable; the size is
        // part of the comparison.
        return QRect(back->mapTo(&app.window(), QPoint()), back->size());
    };
    openFindFriend();
    const QRect own = placeOfBack();
    app.press(Qt::Key_Escape);
    app.tap("群聊");
    EXPECT_EQ(own, placeOfBack());
}
