/*
 * Checks how a circle post, with its likes and comments, is read from JSON. The helper supplies
 * three valid integers and appends a test's own members, which can also override them. The tests
 * cover plain fields, the media that the post's kind selects, integers whose failure refuses the
 * post, and lists from which unreadable entries are dropped while the post stays.
 */
#include "Model/KNSSQMessage.h"
#include "support/TestRoot.h"

namespace {

/// A later key replaces an earlier one.
std::optional<KNSSQMessage> postWith(const QByteArray &members)
{
    const Json json = Json::parse(R"({"id":1024,"senderId":"7","isSelfGood":1,)" + members + '}');
    // A slip in a test's JSON would otherwise pass for the refusal that some tests expect.
    EXPECT_TRUE(json.isObject()) << members.data();
    return KNSSQMessage::initWithJson(json);
}

} // namespace

TEST(CirclePostRecord, ReadsItsOwnFields)
{
    const auto post = postWith(R"("senderName":"王","senderHeadimg":"h","userType":5,"classCodeList":"12,13",
        "shareinfo":"s","content":"好","myMind":"m","createTime":"2016-03-01 08:05:09","lyNum":7,"goodNum":3)");
    ASSERT_TRUE(post);
    EXPECT_EQ(QStringList({post->senderName, post->senderHeadUrl, post->senderType, post->senderClass, post->shareInfo,
                           post->content, post->myMind, post->createTime})
                  .join('|'),
              "王|h|5|12,13|s|好|m|2016-03-01 08:05:09");
    EXPECT_EQ(std::tuple(post->ssqMsgId, post->sender, post->isZan), std::tuple(1024, 7, 1));
    EXPECT_EQ(post->lyNum + post->zanNum, 0) << "a counter is read only beside its list";
}

TEST(CirclePostRecord, TheKindDecidesWhichMediaAreRead)
{
    // Kind 1 joins the pictures with "<>" into dataUrl and ignores webUrl. Kinds 2, 3 and 4 take
    // webUrl, and 3 and 4 also put the pictures into webimg. Kinds 0 and 5 read neither. An empty
    // picture at the front vanishes, but one in the middle keeps its place: "", "a", "", "c" gives
    // "a<><>c".
    const struct {
        const char *kind, *pictures, *dataUrl, *webimg;
    } cases[] = {
        {"1", R"(["a","b","c"])", "a<>b<>c", ""},
        {R"("1")", R"(["","a","","c"])", "a<><>c", ""},
        {"1", R"([1,null,true,["x"]])", R"(1<>null<>true<>["x"])", ""},
        {"1", R"("a")", "", ""},
        {"2", R"(["a"])", "web", ""},
        {"3", R"(["a","b"])", "web", "a<>b"},
        {"4", R"(["a"])", "web", "a"},
        {"0", R"(["a"])", "", ""},
        {"5", R"(["a"])", "", ""},
    };
    for (const auto &each : cases) {
        const auto post =
            postWith(QByteArray(R"("webUrl":"web","sendType":)") + each.kind + R"(,"imgsUrl":)" + each.pictures);
        // value() throws when the post was refused, so the test fails instead of reading an empty
        // optional.
        EXPECT_EQ(post.value().dataUrl, each.dataUrl) << each.kind << each.pictures;
        EXPECT_EQ(post.value().webimg, each.webimg) << each.kind << each.pictures;
    }
}

TEST(CirclePostRecord, AnUnreadableIntegerCostsThePost)
{
    // The last two send a list without a readable counter. Even an empty list needs one, although
    // a counter without its list is ignored.
    for (const char *members : {R"("id":"x")", R"("id":1.5)", R"("senderId":null)", R"("isSelfGood":true)",
                                R"("lyMessageDomainList":[])", R"("ssqPraiseList":[],"goodNum":"")"})
        EXPECT_FALSE(postWith(members)) << members;
}

TEST(CirclePostRecord, KeepsTheReadableLikesAndCommentsInOrder)
{
    // The first like and the comments 8 and 7 lack fields and are dropped. The counters stay as
    // sent, so lyNum is 4 beside two comments.
    const auto post = postWith(R"("goodNum":2,"lyNum":"4",
        "ssqPraiseList":[{"id":1},{"id":2,"userId":3,"userName":"张","userHeadimg":"z","createTime":"t"}],
        "lyMessageDomainList":[
          {"id":9,"senderId":5,"senderName":"W","senderHeadimg":"w","recipientId":0,"recipientName":"L","recipientHeadimg":"l"},
          {"id":8,"senderId":5,"recipientId":"x","recipientName":"L","recipientHeadimg":"l"},
          {"id":7},
          {"id":6,"senderId":5,"senderName":"W","senderHeadimg":"w","recipientId":"x","recipientName":"L","content":"好"}])");
    ASSERT_TRUE(post);
    EXPECT_EQ(std::pair(post->zanNum, post->lyNum), std::pair(2LL, 4LL));
    ASSERT_EQ(post->ssqZanList.size(), 1);
    const KNSSQMessageZan &like = post->ssqZanList[0];
    // The post's own id, 1024, is handed down to its likes and comments.
    EXPECT_EQ(std::tie(like.zanId, like.sender, like.senderName, like.senderHeadUrl, like.ssqMsgId, like.createTime),
              std::tuple(2, 3, "张", "z", 1024, "t"));

    ASSERT_EQ(post->ssqPlList.size(), 2);
    const auto people = [](const KNSSQMessagePl &c) {
        // The tuple holds references into the comment, so it must not outlive the post.
        return std::tie(c.plId, c.ssqMsgId, c.sender, c.senderName, c.senderHeadUrl, c.hfSender, c.hfSenderName,
                        c.hfSenderHeadUrl);
    };
    // With a complete recipient the two people change places: recipient 0 becomes sender, and
    // sender 5 becomes hfSender.
    EXPECT_EQ(people(post->ssqPlList[0]), std::tuple(9, 1024, 0, "L", "l", 5, "W", "w"));
    // Here the recipient's id is unreadable and its picture missing, so the sender stays in place
    // and hfSender is -1.
    EXPECT_EQ(people(post->ssqPlList[1]), std::tuple(6, 1024, 5, "W", "w", -1, "", ""));
    EXPECT_EQ(post->ssqPlList[1].content, "好");
}
