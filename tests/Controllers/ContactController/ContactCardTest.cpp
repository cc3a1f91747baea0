/*
 * Checks the contact card in its different roles: a colleague, a friend, a stranger, a person
 * found by search and someone who asks for friendship. The fixture supplies the app, the server
 * and the desk, which holds the platform's side of friendships and requests. Tests act through the
 * card, then compare its messages with what the desk or the local contact store has recorded.
 * Replaced, failed or held endpoints bring about refusals and late answers.
 */
#include "Controllers/ContactController/ContactFixture.h"
#include "Controllers/ContactController/KNContactDetailController.h"
#include "Controllers/ContactController/KNFindNewFriendController.h"
#include "Service/KNContactService.h"

#include <QClipboard>
#include <QTest>
#include <QTextEdit>

namespace {

class ContactCard : public ContactFixture {
protected:
    void openFound(const QString &id)
    {
        // Phone numbers end in the person's id: 2144 is found under 13800002144.
        search("1380000" + id);
        app.tap("添加");
    }
    bool isOpen() { return app.top<KNContactDetailController>(); }
};

} // namespace

TEST_F(ContactCard, CallsAndTextsAColleague)
{
    app.tap("通讯录");
    app.tap("同事");
    app.tap("李建国");
    app.tap("电话");
    app.tap("短信");
    EXPECT_EQ(app.openedUrls, (QStringList{"tel:13800001002", "sms:13800001002"}));
    EXPECT_TRUE(app.shows("发起聊天"));
    EXPECT_TRUE(app.lacks("删除联系人"));
}

TEST_F(ContactCard, LearnsAboutAnUnknownPersonAndStoresTheirPictureWithoutListingThem)
{
    app.tap("通讯录");
    app.tap("同事");
    app.tap("李建国");
    app.open<KNContactDetailController>([](auto &card) { card.indentityId = "2147"; });
    EXPECT_TRUE(app.shows(nameOf("2147")));
    // Opening a card stores the person with their picture, but the stranger under type 1 and the
    // colleague under type 0; loadContacts below tells them apart.
    EXPECT_EQ(app.rows("SELECT contactName, headPhoto, contactType FROM contact WHERE contactIdentityId IN "
                       "('1002', '2147') ORDER BY contactIdentityId"),
              QStringList({nameOf("1002") + "|BLOB|0", nameOf("2147") + "|BLOB|1"}));
    QStringList listed;
    // The checks below read the list at once, so they rely on the callback having run before this
    // call returns.
    KNContactService::sharedInstance().loadContacts(false, [&](bool, const QList<ContactPtr> &contacts) {
        for (const ContactPtr &contact : contacts)
            listed << contact->contactIdentityId;
    });
    EXPECT_TRUE(listed.contains("1002"));
    EXPECT_FALSE(listed.contains("2147")) << "a stranger is no contact";
}

TEST_F(ContactCard, DeletesAFriendOnlyWhenThePlatformAgrees)
{
    app.tap("通讯录");
    app.tap("刘思琪");
    server.replace("deleteContact", sandbox::Reply::result("500"));
    app.tap("删除联系人");
    EXPECT_TRUE(app.shows("操作失败,请稍后重试."));
    app.tap("OK");
    // A refusal by the platform leaves the local contact in place; it is removed only after the
    // deletion is accepted.
    EXPECT_TRUE(KNContactService::sharedInstance().getContact("1005"));

    server.restore("deleteContact");
    app.tap("删除联系人");
    EXPECT_TRUE(app.shows("已删除好友."));
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(app.lacks("刘思琪"));
    EXPECT_FALSE(desk().areFriends("1001", "1005"));
    EXPECT_FALSE(KNContactService::sharedInstance().getContact("1005"));
}

TEST_F(ContactCard, SendsTheMessageThatItShowsEvenAfterARedraw)
{
    openFindFriend();
    // Holding the head picture delays a redraw of the card until the message has been filled in;
    // the release then shows whether the text survives.
    server.hold("head/2144");
    openFound("2144");
    app.tap("添加到通讯录");
    EXPECT_TRUE(app.shows("验证信息不能为空."));
    app.tap("OK");
    app.fill("请输入验证信息", "你好 100% a&b+");
    release("head/2144");
    EXPECT_TRUE(app.shows("你好 100% a&b+"));

    server.fail("addContact");
    app.tap("添加到通讯录");
    app.tap("OK");
    server.restore("addContact");
    // Sent without typing anything again, so the message also outlived the failed request.
    app.tap("添加到通讯录");
    EXPECT_TRUE(app.shows("您的好友请求已发送."));
    EXPECT_TRUE(app.shows(nameOf("2144") + "(已请求)"));
    // What the platform receives is still percent-encoded once: the space is %20 and the percent
    // sign %25, while & and + stay as they are.
    EXPECT_EQ(desk().requests().last().message, "%E4%BD%A0%E5%A5%BD%20100%25%20a&b+");
}

TEST_F(ContactCard, RefusesInsertionsPastFiftyButNeverDeletions)
{
    openFindFriend();
    openFound("2144");
    app.fill("请输入验证信息", QString(49, 'a'));
    // The length before the insertion decides: at 49 there is room, so all three characters go in
    // and make 52. From then on each insertion is refused.
    app.type("一二三");
    QGuiApplication::clipboard()->setText("pasted");
    const std::function<void()> insertions[] = {
        [&] { app.type("四"); },
        [&] { QTest::keyClick(app.window().focusWidget(), 'x'); },
        [&] { app.press(Qt::Key_Return); },
        [&] { app.press(Qt::Key_V, Qt::ControlModifier); },
    };
    for (const auto &insert : insertions) {
        insert();
        EXPECT_TRUE(app.shows("您输入的内容过多."));
        app.tap("OK");
    }
    app.press(Qt::Key_Backspace);
    app.tap("添加到通讯录");
    // One deletion brings 52 down to 51, which is still over fifty and is sent as it stands.
    EXPECT_EQ(sandbox::decodeOnceMore(desk().requests().last().message), QString(49, 'a') + "一二");
}

TEST_F(ContactCard, TheMessageShowsWholeLinesAsItScrolls)
{
    openFindFriend();
    openFound("2144");
    app.fill("请输入验证信息", "您好，\n我是三年级二班的王老师，\n想和您聊一聊孩子的情况。");
    const auto *view = qobject_cast<const QTextEdit *>(app.window().focusWidget());
    ASSERT_TRUE(view);
    // Two of the three lines fit. Comparing the whole structure also demands that no further line
    // is cut off, first at the end of the text and then at its start.
    EXPECT_EQ(Sight::shownLines(view), (Sight::ShownLines{.whole = 2}));
    app.press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Sight::shownLines(view), (Sight::ShownLines{.whole = 2}));
}

TEST_F(ContactCard, HonoursThePolicyAndExplainsEachResult)
{
    openFindFriend();
    openFound("2146");
    app.tap("添加到通讯录");
    EXPECT_TRUE(app.shows("该用户拒绝任何人添加好友."));
    // The policy is applied on the card itself, before any request goes out.
    EXPECT_EQ(server.count("addContact"), 0);
    app.tap("OK");
    app.tap("返回");

    for (const auto &[code, text] : {std::pair{"200", "成功添加好友."},
                                     {"501", "您的好友请求已发送，请勿重复操作."},
                                     {"", "请求失败，请稍后重试."}}) {
        server.replace("addContact", sandbox::Reply::result(code));
        openFound("2145");
        EXPECT_TRUE(app.lacks("添加好友验证信息:"));
        app.tap("添加到通讯录");
        EXPECT_TRUE(app.shows(text));
        // The card has closed by the time the result is shown, before OK is tapped, so the next
        // round can search again.
        EXPECT_FALSE(isOpen());
        app.tap("OK");
    }
}

TEST_F(ContactCard, AnswersARequestOnceAndMarksItsRow)
{
    openFindFriend();
    app.tap(nameOf("2141"));
    EXPECT_TRUE(app.shows("王老师您好，我是转学生的家长"));
    server.hold("dealAddContact");
    // With the list held back, the row's new mark cannot come from a reloaded list; the card's
    // answer has to set it.
    server.hold("getRequestList");
    app.tap("同意加TA为好友");
    // Tapped while the acceptance is still unanswered, so it must send nothing.
    app.tap("拒绝加TA为好友");
    release("dealAddContact");
    EXPECT_EQ(server.count("dealAddContact"), 1);
    EXPECT_TRUE(desk().areFriends("1001", "2141"));
    EXPECT_TRUE(app.shows(nameOf("2141") + "(已接受)"));
    EXPECT_EQ(app.texts().count("接受"), 2);
}

TEST_F(ContactCard, ALateAnswerIsToldButClosesNothingElse)
{
    openFindFriend();
    app.tap(nameOf("2141"));
    server.hold("dealAddContact");
    app.tap("拒绝加TA为好友");
    app.tap("返回");
    app.tap(nameOf("2142"));
    release("dealAddContact");
    EXPECT_TRUE(app.shows("已拒绝该好友的添加请求."));
    // The card now open belongs to 2142. The answer for 2141 is announced but must not close it.
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(desk().areFriends("1001", "2141"));
}
