/*
 * Checks how a chat message is built from an XMPP stanza and, in the last test, from a history
 * item in JSON. The helper wraps attributes and children in a message element and returns what the
 * record makes of it, empty when it refuses. The tests then go through sender and room, refusals,
 * content type and time. A TestRoot stands in each test before anything is read.
 */
#include "Model/KNMessage.h"

#include "support/TestRoot.h"

namespace {

std::optional<KNMessage> read(const QString &attributes, const QString &children = "<body>hi</body>")
{
    // The parse result is dereferenced unchecked, so attributes and children must form well-formed
    // XML.
    return KNMessage::initWithXmppMessage(*XmlElement::parse("<message " + attributes + '>' + children + "</message>"));
}

const QString chat = "id='m' type='chat' from='1002@im.norved.test/phone'";

} // namespace

TEST(MessageRecord, SplitsTheAddressByType)
{
    const TestRoot root;
    // A chat's sender is the part before the "@", while a headline keeps its whole address. In a
    // groupchat the part after the slash is the sender and the part before the "@" the room;
    // without a slash the whole address is the sender. The host matches regardless of case.
    for (const auto &[type, from, expected] : std::initializer_list<std::array<QString, 3>>{
             {"chat", "1002@im.norved.test/phone", "1002|"},
             {"headline", "im.norved.test", "im.norved.test|"},
             {"groupchat", "r7@conference.IM.norved.test/1002", "1002|r7"},
             {"groupchat", "r7@conference.im.norved.test", "r7@conference.im.norved.test|r7"},
             {"normal", "1002@im.norved.test", "|"},
         }) {
        const KNMessage message = read("id='m' type='" + type + "' from='" + from + "'").value();
        // The bar keeps an empty half visible, as in "1002|" for a chat without a room.
        EXPECT_EQ(message.sender + '|' + message.roomCode, expected);
        EXPECT_EQ(message.srcType, type);
    }
}

TEST(MessageRecord, RefusesIncompleteAndForeignStanzas)
{
    const TestRoot root;
    EXPECT_FALSE(read(chat, ""));
    // The first three lack id, type and sender in turn. The others name a wrong host: it must
    // match as a whole, so neither a longer name that ends in it nor one that begins with it
    // passes. A groupchat must come from the conference host, and a chat must not.
    for (const char *attributes :
         {"type='chat' from='1@im.norved.test'", "id='m' from='1@im.norved.test'", "id='m' type='chat'",
          "id='m' type='chat' from='1002@elsewhere.test'", "id='m' type='chat' from='1002@notim.norved.test'",
          "id='m' type='chat' from='1002@im.norved.test.evil'", "id='m' type='chat' from='evil/1002@im.norved.test'",
          "id='m' type='groupchat' from='r7@im.norved.test/1002'",
          "id='m' type='groupchat' from='r7@x.im.norved.test/1'",
          "id='m' type='chat' from='1002@conference.im.norved.test/1003'"})
        EXPECT_FALSE(read(attributes)) << attributes;
}

TEST(MessageRecord, TakesTheContentTypeFromItsElementOrFromMarkers)
{
    const TestRoot root;
    // A msgtype element decides even when empty. Without one the body's markers do, wherever they
    // stand: picture gives "2" ahead of voice, and voice gives "3" ahead of video.
    for (const auto &[children, type] : std::initializer_list<std::array<QString, 2>>{
             {"<body>&lt;picture_norv></body><msgtype_norv xmlns='x'><msgtype>5</msgtype></msgtype_norv>", "5"},
             {"<body/><msgtype_norv><msgtype/></msgtype_norv>", ""},
             {"<body>a&lt;voice_norv>&lt;picture_norv></body><msgtype_norv/>", "2"},
             {"<body>&lt;video_norv>&lt;voice_norv></body>", "3"},
             {"<body>&lt;video_norv></body>", "5"},
             {"<body>plain</body>", "1"},
         })
        EXPECT_EQ(read(chat, children)->msgType, type) << children.toStdString();
}

TEST(MessageRecord, FallsBackOnTheTimeOfReceipt)
{
    const TestRoot root;
    const auto timeFor = [](const QString &value) {
        return read(chat, "<body/><properties><property><value>" + value + "</value></property></properties>")
            ->createTime;
    };
    // Seventeen digits are cut to the first fourteen, which drops the milliseconds 678.
    EXPECT_EQ(timeFor("20250102030405678"), "20250102030405");
    // Thirteen digits, a punctuated time and no time at all are not taken; the test's clock stands
    // still, so the time of receipt is a fixed value.
    for (const QString &time : {timeFor("2025010203040"), timeFor("2025-01-02 03:04:05"), read(chat)->createTime})
        EXPECT_EQ(time, "20260316103000");
}

TEST(MessageRecord, ReadsAHistoryItemAsText)
{
    const KNMessage m = KNMessage::initWithDictionary(
        Json::parse(R"({"id":57,"smsFlag":true,"content":"开会","details":{},"msgType":"60","sender":1004})"));
    // The number and the boolean become text, the object and the missing status become empty, type
    // "60" becomes "1", and the source is "headline" without being sent.
    EXPECT_EQ(
        QStringList({m.msgId, m.smsFlag, m.content, m.details, m.status, m.sender, m.msgType, m.srcType}).join('|'),
        "57|true|开会|||1004|1|headline");
}
