/*
 * Checks the tables behind messaging: messages, conversations, chat rooms and message categories.
 * The fixture selects identity 1001, and several tests switch to 1901 to show which rows are
 * private to an identity and which are shared. Records go in through the DAOs, while raw SQL shows
 * what was really stored, sets up old table versions, or makes a write fail on purpose.
 */
#include "Dao/KNAppMessageTypeDao.h"
#include "Dao/KNMessageDao.h"
#include "Dao/KNMessageGroupDao.h"
#include "Dao/KNMutiChatGroupDao.h"
#include "support/TestRoot.h"

using testing::ElementsAre;

namespace {

struct MessageTables : testing::Test, TestRoot {
    MessageTables() { selectIdentity("1001"); }

    static KNMessageDao &messages() { return KNMessageDao::sharedInstance(); }
    static KNMessageGroupDao &conversations() { return KNMessageGroupDao::sharedInstance(); }
    static KNMutiChatGroupDao &rooms() { return KNMutiChatGroupDao::sharedInstance(); }
};

// Joins one field of all the records with spaces, so that the order of a list can be compared as a
// single string.
template <class Record>
QString each(const QList<Record> &records, QString Record::*field)
{
    QStringList values;
    for (const Record &record : records)
        values << record.*field;
    return values.join(' ');
}

} // namespace

TEST_F(MessageTables, EveryFieldGoesToItsColumnAndBack)
{
    // Nearly every field has a value of its own, so two swapped columns would show. The quote,
    // comma and brackets would break a statement with the text pasted in. The row id is left empty
    // for the database to assign.
    const KNMessage sent{{},  "id", "a", "b", "c",          "d", "e", "f", "g", "h", "i",
                         "j", "k",  "l", "m", "it's, (so)", 7,   "n", "o", 1,   "p"};
    messages().insertMessage(sent);
    const QString columns = "|id|a|b|c|d|e|f|g|h|i|j|k|l|m|it's, (so)|n|o|1|p|";
    EXPECT_THAT(rows("SELECT * FROM message"), ElementsAre('1' + columns + "1001|1773628200000|7"));

    const KNMessage read = messages().findMessage("id").value();
    selectIdentity("1901");
    // The record read still carries row id 1 and came from owner 1001, yet it is stored as row 2
    // for 1901: both values are set at insertion and not taken from the record.
    messages().insertMessage(read);
    EXPECT_THAT(rows("SELECT * FROM message WHERE id=2"), ElementsAre('2' + columns + "1901|1773628200000|7"));
}

TEST_F(MessageTables, AMessageIsStoredOnceForEachIdentity)
{
    EXPECT_EQ(messages().insertMessage({.msgId = "m", .content = "first", .groupId = 1}), 1);
    // A repeated id is refused and the first content stays. The next insertion gets row id 2, so
    // the refusal used up no number.
    EXPECT_EQ(messages().insertMessage({.msgId = "m", .content = "second"}), KNMessageDao::duplicate);
    selectIdentity("1901");
    EXPECT_FALSE(messages().findMessage("m"));
    EXPECT_EQ(messages().insertMessage({.msgId = "m", .content = "third", .groupId = 1}), 2);
    // Both identities hold a message "m" in group 1; this update and the deletion below reach just
    // the row of 1901.
    messages().updateSuccessSend("m", "1");
    EXPECT_THAT(rows("SELECT content, successSend FROM message"), ElementsAre("first|0", "third|1"));
    messages().deleteMessagesOfGroup(1);
    EXPECT_TRUE(messages().findAllMessages().isEmpty());
    EXPECT_THAT(rows("SELECT content FROM message"), ElementsAre("first"));

    // A write that fails for another reason has to be told apart from a duplicate, since a
    // duplicate means that the message is already stored.
    execute({"CREATE TRIGGER full BEFORE INSERT ON message BEGIN SELECT RAISE(FAIL, 'full'); END"});
    EXPECT_EQ(messages().insertMessage({.msgId = "n"}), KNMessageDao::failed);
}

TEST_F(MessageTables, MessagesComeByTimeAndThenAsStored)
{
    // z and a have the same time and come out in the order they were stored, not by msgId. y was
    // stored second but is the earliest, so it leads.
    for (const auto &[id, time] : {std::pair{"z", "20260316000100"}, {"y", "20260315235900"}, {"a", "20260316000100"}})
        messages().insertMessage({.msgId = id, .createTime = time, .groupId = 4});
    messages().insertMessage({.msgId = "other", .groupId = 5});
    EXPECT_EQ(each(messages().findMessagesOfGroup(4), &KNMessage::msgId), "y z a");
}

TEST_F(MessageTables, AConversationIsFoundByPartnerAndFollowsItsName)
{
    const auto save = [](const char *name, const char *type, const char *partner) {
        return conversations().saveGroup({.name = name, .type = type, .baseInfoId = partner});
    };
    // A conversation is identified by partner, type and owner, not by name: the same name with
    // another partner or type makes a new row.
    EXPECT_EQ(save("王伟", "chat", "1002").id, 1);
    EXPECT_EQ(save("王伟", "chat", "1003").id, 2);
    EXPECT_EQ(save("王伟", "groupchat", "1002").id, 3);
    conversations().incrementUnread(1);
    // A save for a known partner renames the row and keeps its unread count of 1. An empty name,
    // as in the next save, leaves the stored one.
    EXPECT_EQ(save("王大伟", "chat", "1002").unReadMsgCount, 1);
    EXPECT_EQ(save("", "chat", "1002").name, "王大伟");
    EXPECT_EQ(conversations().findGroupByName("王大伟")->id, 1);

    selectIdentity("1901");
    EXPECT_FALSE(conversations().findGroupById(1));
    EXPECT_EQ(save("王伟", "chat", "1002").id, 4);
    // Rows 1 and 3 have the same partner, but one belongs to 1001 and the other is a groupchat of
    // 1001, so just row 4 goes.
    conversations().deleteGroup("1002", "chat");
    EXPECT_THAT(rows("SELECT id FROM message_group ORDER BY id"), ElementsAre("1", "2", "3"));
}

TEST_F(MessageTables, ConversationsListByActivityWithTheirHeads)
{
    for (const char *name : {"a", "b", "c"})
        conversations().saveGroup({.name = name, .baseInfoId = name});
    conversations().updateLastMessage(1, "1773628200001", "m");
    conversations().updateLastMessage(3, "1773628100000", "n");
    conversations().updateHeadPhoto(1, Image::named("app_icon"));
    // Two bytes that are no picture give a null image, whereas a conversation without any picture
    // gets the default contact_icon.
    execute({"UPDATE message_group SET headPhoto=x'0102' WHERE id=3"});

    const QList<KNMessageGroup> all = conversations().findAllGroups();
    ASSERT_EQ(each(all, &KNMessageGroup::name), "a b c");
    EXPECT_EQ(all[0].headPhoto.size(), QSizeF(40, 40));
    EXPECT_EQ(all[1].headPhoto.name(), "contact_icon");
    EXPECT_TRUE(all[2].headPhoto.isNull());
}

TEST_F(MessageTables, AMessageSentEarlierThanTheLastDoesNotBecomeIt)
{
    conversations().saveGroup({.name = "a", .baseInfoId = "a"});
    // The cases build on one another, each compared with the last time taken. An equal time is
    // accepted, an earlier one refused. A time of 0 is also accepted and becomes the last, after
    // which 1773628100000, refused before, is taken.
    const struct {
        const char *time, *id;
        bool takes;
    } updates[] = {{"1773628200000", "m", true},
                   {"1773628100000", "earlier", false},
                   {"1773628200000", "as late", true},
                   {"0", "without a time", true},
                   {"1773628100000", "after it", true}};
    for (const auto &[time, id, takes] : updates)
        EXPECT_EQ(conversations().updateLastMessage(1, time, id), takes) << id;
    EXPECT_THAT(rows("SELECT lastMsgId, updateTime FROM message_group"), ElementsAre("after it|1773628100000"));
}

TEST_F(MessageTables, ARoomKeepsItsRowAndItsSetting)
{
    rooms().saveGroups({{.name = "乙", .roomCode = "r2"}, {.name = "甲", .roomCode = "r1", .setInfo = "1"}});
    // The same roomCode updates row 2, and as no setInfo is given the stored "1" remains. A new
    // room without one gets "0".
    rooms().saveGroup({.name = "丙", .roomCode = "r1"});
    EXPECT_THAT(rows("SELECT id, name, setInfo FROM muti_chat_group"), ElementsAre("1|乙|0", "2|丙|1"));
    EXPECT_EQ(each(rooms().findAllGroups(), &KNMutiChatGroup::roomCode), "r2 r1");
    // The empty record matches no room and must not widen the deletion to others.
    rooms().deleteGroups({{}, *rooms().findGroupByName("乙")});
    EXPECT_EQ(each(rooms().findAllGroups(), &KNMutiChatGroup::roomCode), "r1");
    selectIdentity("1901");
    EXPECT_FALSE(rooms().findGroupByRoomCode("r1"));
}

TEST_F(MessageTables, OldRoomsAreMigratedAndOldMessagesDropped)
{
    // Creates the version table that the statements below write to. The room DAO must not be used
    // before them, or its table would already exist and CREATE TABLE would fail.
    messages().insertMessage({.msgId = "m"});
    execute({"CREATE TABLE muti_chat_group (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, roomCode "
             "text,headPhotoUrl TEXT, headPhoto BLOB, dataOwner TEXT, updateTime TEXT)",
             "INSERT INTO muti_chat_group (name, roomCode, dataOwner) VALUES ('语文组', 'r1', '1001')",
             "INSERT INTO last_update_info VALUES (NULL, 'muti_chat_group', '0', '', '1')",
             "UPDATE last_update_info SET version_no='1' WHERE obj_name='message'"});
    // The first start migrates the rooms and drops the messages; the second shows that a migrated
    // table opens again with its row intact and still has just one index.
    for (int start = 0; start < 2; ++start) {
        reopen();
        const KNMutiChatGroup room = rooms().findGroupByRoomCode("r1").value();
        EXPECT_EQ(room.name + room.setInfo, "语文组0");
        EXPECT_FALSE(messages().findMessage("m"));
    }
    EXPECT_THAT(rows("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='muti_chat_group'"),
                testing::SizeIs(1));
}

TEST_F(MessageTables, LookupsUseAnIndex)
{
    // Getting the instances creates the tables and indexes that the plans below refer to.
    messages();
    conversations();
    for (const QString query : {"message where msgId='m' and dataOwner='1'",
                                "message where groupId=1 and dataOwner='1' order by createTime, id",
                                "message_group where baseInfoId='1' and type='chat' and dataOwner='1' order by id"}) {
        const QString plan = rows("EXPLAIN QUERY PLAN SELECT * FROM " + query).join(' ');
        // A temporary B-tree in the plan means that SQLite sorts the rows itself, so the index has
        // to supply the order as well as the search.
        EXPECT_TRUE(plan.contains("USING INDEX") && !plan.contains("TEMP B-TREE")) << plan.toStdString();
    }
}

TEST_F(MessageTables, CategoriesAreSeededSharedAndGrow)
{
    KNAppMessageTypeDao &types = KNAppMessageTypeDao::sharedInstance();
    const auto describe = [&](const QString &name) {
        const KNAppMessageType type = types.getOrCreateType(name);
        return QString::number(type.id.value()) + ' ' + type.headPhoto.name();
    };
    EXPECT_EQ(describe("我的申请"), "18 msg_icon_xxgg");
    // The trailing space is part of the name. The same id 20 comes back under another identity, so
    // categories have no owner, and asking again adds no second row.
    EXPECT_EQ(describe("通知公告 "), "20 msg_icon_hytz");
    selectIdentity("1901");
    EXPECT_EQ(describe("通知公告 "), "20 msg_icon_hytz");
    // Each icon name in the table has to load as an image, or a category would have nothing to
    // show.
    for (const QString &icon : rows("SELECT headPhotoUrl FROM app_message_type"))
        EXPECT_TRUE(Image::named(icon)) << icon.toStdString();
}
