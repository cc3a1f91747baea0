/*
 * Calls the three services directly, without a screen, and compares three things: what the
 * completion reports, which form or address reached the sandbox server, and what the database
 * holds afterwards. The fixture turns the asynchronous calls into plain return values by letting
 * the app settle before it returns. Server replies are swapped between calls to reach the error
 * paths, and a replaced reply stays in force until it is replaced again or restored, so the order
 * of steps within a test matters.
 */
#include "CircleApp.h"
#include "Platform/Defaults.h"
#include "Platform/Files.h"
#include "Service/KNSSQMessagePlService.h"
#include "Service/KNSSQMessageZanService.h"

using testing::ElementsAre;
using testing::IsEmpty;
using SendResult = KNSSQMessageService::SendResult;

namespace {

class CircleServices : public testing::Test {
protected:
    /// The code and the number of posts.
    QString query(const QString &classCode = "-1", const QString &maxSendId = "-1", const QString &pageNo = "1")
    {
        // Results are appended, so a completion that ran twice would show as a doubled text such
        // as "200:1200:1", and one that did not run as an empty text. The lambda refers to this
        // local, so the reply has to arrive before settle returns.
        QString result;
        posts.queryPosts(classCode, maxSendId, pageNo, [&](const QString &code, const SSQPosts &page) {
            result += code + ':' + QString::number(page.size());
        });
        app.settle();
        return result;
    }

    /// The first argument of the call's completion.
    template <class Result, class Call>
    std::optional<Result> outcomeOf(Call call)
    {
        // Stays empty if the completion is not called. An empty optional equals neither true nor
        // false, so a lost completion fails a check for false as well.
        std::optional<Result> outcome;
        // The trailing pack accepts whatever further arguments a completion passes, so one helper
        // serves services with different signatures.
        call([&](Result result, auto &&...) { outcome = result; });
        app.settle();
        return outcome;
    }

    // Gives likes, own like and comments for each stored post, as in "5|1|0", and an empty text
    // when no post is stored.
    QString counters() const { return app.rows("SELECT zannum, iszan, lynum FROM ssqmessage").join(';'); }

    // Members are initialised in the order of declaration, so the app has to stay first: it stands
    // before the services and the token are fetched.
    CircleApp app;
    KNSSQMessageService &posts = KNSSQMessageService::sharedInstance();
    KNSSQMessageZanService &likes = KNSSQMessageZanService::sharedInstance();
    KNSSQMessagePlService &comments = KNSSQMessagePlService::sharedInstance();
    const QString token = KNBaseService::accessToken();
};

} // namespace

TEST_F(CircleServices, QueriesSendOnlyWhatIsGiven)
{
    query();
    EXPECT_EQ(app.formOf("send/query"), "userid=1001&access_token&pagedInfo.currentPageNo=1&pagedInfo.sizePerPage=10");
    // A page number of "-1" drops both paging fields, not just the number. The code "5" goes out
    // as selectUserType, while "01" below goes out as classCode.
    query("5", "120", "-1");
    EXPECT_EQ(app.formOf("send/query"), "userid=1001&access_token&selectUserType=5&maxSendId=120");
    // An empty text is left out in the same way as "-1".
    query("01", "", "");
    EXPECT_EQ(app.formOf("send/query"), "userid=1001&access_token&classCode=01");
    // The query for one person spells userId differently and sends "5" as classCode, so the two
    // forms cannot be built by the same rule.
    outcomeOf<QString>([&](auto done) { posts.queryPersonPosts("1002", "5", "-1", "", done); });
    EXPECT_EQ(app.formOf("doOnePersonQuery"), "userId=1002&access_token&classCode=5");
}

TEST_F(CircleServices, OnlyATopLevelArrayHoldsPosts)
{
    const QByteArray post = R"({"id":7,"senderId":1,"isSelfGood":0})";
    // The body is a valid list, so it must be the status that turns the result into code 0 with no
    // posts.
    app.server.replace("send/query", sandbox::Reply{500, '[' + post + ']'});
    EXPECT_EQ(query(), "0:0");
    app.server.answer("send/query", R"({"resultCode":"501","post":)" + post + '}');
    EXPECT_EQ(query(), "0:0") << "a body that is not a list is no page";
    EXPECT_EQ(counters(), "");
    // An entry whose id is not a number is skipped by itself; the post after it is still read and
    // stored.
    app.server.answer("send/query", R"([{"id":"x"},)" + post + ']');
    EXPECT_EQ(query(), "200:1");
    EXPECT_EQ(posts.findPost(7)->sender, 1);

    // With the table gone every write fails, yet the page still reaches the caller.
    app.execute({"DROP TABLE ssqmessage"});
    EXPECT_EQ(query(), "200:1") << "what cannot be stored is still shown";
    // Without a token the query completes with "0:0" and sends nothing, which is why the count
    // below stays at the four earlier queries.
    Defaults::remove(UD_ACCESS_TOKEN);
    EXPECT_EQ(query(), "0:0");
    EXPECT_EQ(app.server.count("send/query"), 4);
}

TEST_F(CircleServices, OnlyACompleteListRemovesStoredLikesAndComments)
{
    // Sends a fresh page for the same post 7 and returns the ids still stored, likes first and
    // then comments. The database carries over from call to call, so each expectation builds on
    // the one before.
    const auto answer = [&](const QByteArray &members) {
        app.server.answer("send/query", R"([{"id":7,"senderId":1,"isSelfGood":0)" + members + "}]");
        query();
        return app.rows("SELECT zanid FROM ssqmessagezan UNION ALL SELECT plid FROM ssqmessagepl").join(',');
    };
    // One count serves both lists, so a list shorter than it stands for a partial one.
    const auto lists = [](const QByteArray &count, const QByteArray &likeList, const QByteArray &commentList) {
        return R"(,"goodNum":)" + count + R"(,"lyNum":)" + count + R"(,"ssqPraiseList":)" + likeList +
               R"(,"lyMessageDomainList":)" + commentList;
    };
    EXPECT_EQ(answer(lists("2", R"([{"id":1,"userId":1},{"id":2,"userId":2}])",
                           R"([{"id":3,"senderId":1},{"id":4,"senderId":1}])")),
              "1,2,3,4");
    // Two are announced and one is listed, so the missing ids 1 and 3 may still exist and are
    // kept.
    EXPECT_EQ(answer(lists("2", R"([{"id":2,"userId":2}])", R"([{"id":4,"senderId":1}])")), "1,2,3,4");
    EXPECT_EQ(answer(""), "1,2,3,4");
    // Count and length agree at one, so the lists are complete and ids 1 and 3 are removed.
    EXPECT_EQ(answer(lists("1", R"([{"id":2,"userId":2}])", R"([{"id":4,"senderId":1}])")), "2,4");
    // A count of zero is complete without a list, also when it comes as text, so like 2 goes.
    // Nothing is said about comments, so 4 stays.
    EXPECT_EQ(answer(R"(,"goodNum":"0")"), "4");
}

TEST_F(CircleServices, TheResultCodeDecidesWhatComesOfAPost)
{
    const QString photo = app.scratchPath("1.jpg");
    Files::write(photo, "jpeg");
    const struct {
        int status;
        const char *body;
        // Text and upload are sent against the same reply and differ in the last case alone: with
        // status 500 the text fails, while the upload goes by the result code and is stored as
        // 859.
        SendResult text, upload;
        const char *stored;
    } cases[] = {
        {200, R"({"resultCode":"200","msg":"857"})", SendResult::Sent, SendResult::Sent, "857"},
        {200, R"({"resultCode":201,"msg":858})", SendResult::AwaitsReview, SendResult::AwaitsReview, "858"},
        {200, R"({"resultCode":"200","msg":"好"})", SendResult::Sent, SendResult::Sent, ""},
        {200, R"({"resultCode":"501","msg":"1"})", SendResult::Barred, SendResult::Barred, ""},
        {200, R"({"resultCode":"","msg":"1"})", SendResult::NoVerdict, SendResult::NoVerdict, ""},
        {200, R"({"msg":"1"})", SendResult::Failed, SendResult::Failed, ""},
        {500, R"({"resultCode":"200","msg":"859"})", SendResult::Failed, SendResult::Sent, "859"},
    };
    for (const auto &each : cases) {
        app.server.replace("send/save", sandbox::Reply{each.status, each.body});
        EXPECT_EQ(outcomeOf<SendResult>([&](auto done) { posts.sendPost({}, done); }), each.text) << each.body;
        EXPECT_EQ(outcomeOf<SendResult>([&](auto done) { posts.sendPostWithPictures({}, {photo}, done); }), each.upload)
            << each.body;
        // Both sends carry the same id in their reply and leave one row. Where msg is not a
        // number, as in the third case, the post counts as sent but is not stored.
        EXPECT_EQ(app.rows("SELECT ssqmsgid FROM ssqmessage").join(','), each.stored) << each.body;
        // Emptied so that the next case does not see this one's row.
        app.execute({"DELETE FROM ssqmessage"});
    }
    app.server.forgetRequests();
    // One unreadable photo among two fails the whole post before anything is sent, so no post goes
    // out with a picture missing.
    EXPECT_EQ(outcomeOf<SendResult>([&](auto done) {
                  posts.sendPostWithPictures({}, {photo, photo + 'x'}, done);
              }),
              SendResult::Failed);
    EXPECT_EQ(app.server.count("send/save"), 0);
}

TEST_F(CircleServices, LikesKeepTheStoredPostInStep)
{
    app.publishTexts(1);
    query();
    // The 4 is the number of likes before this one; a success stores 5, as the counters below
    // show.
    const auto like = [&] { return outcomeOf<bool>([&](auto done) { likes.like(101, "王", 4, done); }); };
    const auto unlike = [&] { return outcomeOf<bool>([&](auto done) { likes.unlike(101, 0, done); }); };
    // For a like the number in msg decides: code 200 with a text in msg is a failure, and a
    // numeric msg without any code is a success.
    app.server.answer("saveGoodNum", R"({"resultCode":"200","msg":"好"})");
    EXPECT_EQ(like(), false);
    app.server.answer("saveGoodNum", R"({"msg":4411})");
    EXPECT_EQ(like(), true);
    EXPECT_EQ(app.server.last("saveGoodNum").target, "/norv-mobile/client/send/saveGoodNum/101");
    EXPECT_EQ(app.formOf("saveGoodNum"), "userid=1001&access_token");
    EXPECT_THAT(app.rows("SELECT zanid, sender, sendername, senderheadurl, ssqmsgid, createtime FROM ssqmessagezan"),
                ElementsAre("4411|1001|王||101|20260316103000"));

    // For an unlike a 201 counts as a refusal, and the stored like and its count must stay as they
    // were.
    app.server.replace("deletePraise", sandbox::Reply::result("201"));
    EXPECT_EQ(unlike(), false);
    EXPECT_EQ(counters(), "5|1|0");
    app.server.restore("deletePraise");
    EXPECT_EQ(unlike(), true);
    EXPECT_EQ(app.formOf("deletePraise"), "userid=1001&access_token&sendId=101");
    EXPECT_EQ(counters(), "0|0|0");
    EXPECT_THAT(likes.findZansOfPost(101), IsEmpty());
}

TEST_F(CircleServices, CommentsKeepTheStoredCountInStep)
{
    app.publishTexts(1);
    query();
    // An hfSender of -1 addresses nobody, so the form checked below has no userId.
    const KNSSQMessagePl record{.ssqMsgId = 101, .sender = 1001, .hfSender = -1, .content = "a+b"};
    const auto comment = [&] { return outcomeOf<bool>([&](auto done) { comments.comment(101, record, done); }); };
    app.server.replace("saveLy", sandbox::Reply::result("501", "7"));
    EXPECT_EQ(comment(), false);
    // A comment held for review is a success for the caller, but its reply has no id, so neither a
    // row nor a higher count may appear.
    app.server.replace("saveLy", sandbox::Reply::result("201", "待审核"));
    EXPECT_EQ(comment(), true);
    EXPECT_THAT(comments.findCommentsOfPost(101), IsEmpty());
    EXPECT_EQ(counters(), "0|0|0");

    app.server.restore("saveLy");
    EXPECT_EQ(comment(), true);
    EXPECT_EQ(app.server.last("saveLy").target, "/norv-mobile/client/ssqLyMessage/saveLy/?access_koken=" + token);
    EXPECT_EQ(app.formOf("saveLy"), "access_token&content=a+b&sendId=101");
    const qint64 plId = app.desk.posts().at(0).comments.at(0).id;
    EXPECT_EQ(comments.findComment(plId).createTime, "20260316103000");
    EXPECT_EQ(counters(), "0|0|1");

    const auto remove = [&] { return outcomeOf<bool>([&](auto done) { comments.deleteComment(101, plId, done); }); };
    EXPECT_EQ(remove(), true);
    EXPECT_EQ(app.server.last("ssqLyMessage/delete").target,
              "/norv-mobile/client/ssqLyMessage/delete/" + QString::number(plId) + "?access_token=" + token);
    EXPECT_THAT(comments.findCommentsOfPost(101), IsEmpty());
    // The server no longer has the comment, so the second removal is refused.
    EXPECT_EQ(remove(), false);
    // A removal that the server confirms again must not lower the count a second time: it stays at
    // 0 and does not become -1.
    app.server.replace("ssqLyMessage/delete", sandbox::Reply::result("200"));
    EXPECT_EQ(remove(), true);
    EXPECT_EQ(counters(), "0|0|0");
}
