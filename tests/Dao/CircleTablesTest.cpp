/*
 * Checks the tables for posts, comments and likes through their data access objects, with direct
 * SQL to see what is left behind. Rows belong to the selected identity, so most tests switch from
 * 1001 to 1901 and back to show that reading, changing and deleting stay within one owner. Saving
 * an item that is already there updates its row, and loading a post brings its comments and likes
 * along.
 */
#include "Dao/KNSSQMessageDao.h"
#include "Dao/KNSSQMessagePlDao.h"
#include "Dao/KNSSQMessageZanDao.h"
#include "support/TestRoot.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// TestRoot is a base class, so its set-up is done before the references to the shared objects are
// bound. An identity must be selected before any row is saved or read.
class CircleTables : public testing::Test, public TestRoot {
protected:
    CircleTables() { selectIdentity("1001"); }

    static SSQPosts page(const QList<qint64> &ids, const QString &kind = "0")
    {
        SSQPosts made;
        for (const qint64 id : ids)
            made << std::make_shared<KNSSQMessage>(KNSSQMessage{.ssqMsgId = id, .sendType = kind});
        return made;
    }

    static QList<qint64> idsOf(const SSQPosts &found)
    {
        QList<qint64> ids;
        for (const SSQPost &post : found)
            ids << post->ssqMsgId;
        return ids;
    }

    static QList<qint64> idsOf(const QList<KNSSQMessagePl> &found)
    {
        QList<qint64> ids;
        for (const KNSSQMessagePl &comment : found)
            ids << comment.plId;
        return ids;
    }

    KNSSQMessageDao &posts = KNSSQMessageDao::sharedInstance();
    KNSSQMessagePlDao &comments = KNSSQMessagePlDao::sharedInstance();
    KNSSQMessageZanDao &likes = KNSSQMessageZanDao::sharedInstance();
};

} // namespace

TEST_F(CircleTables, APostIsOneRowForEachIdentityAndReadsBackWhole)
{
    const KNSSQMessage post{{}, 5, 7, "O'Neil", "h", "1", "12", "3", "s", "好,(", "m", "d", "w", 2, 3, 1, "t"};
    posts.savePost({.ssqMsgId = 5});
    // The same post again: the row is overwritten and keeps id 1.
    posts.savePost(post);
    const QString columns = "5|7|O'Neil|h|1|12|3|s|好,(|m|d|w|2|3|1|t|";
    const QString now = QString::number(startTime().toMSecsSinceEpoch());
    const SSQPost found = posts.findPost(5);
    EXPECT_EQ(found->id, 1);

    selectIdentity("1901");
    // A post that is not found comes back as an empty one, not as a null pointer.
    EXPECT_EQ(posts.findPost(5)->ssqMsgId, 0);
    EXPECT_EQ(posts.getCommentCount(5), 0);
    // The object still carries id 1 from the other identity's row, yet it must become a new row,
    // 2.
    posts.savePost(*found);
    EXPECT_THAT(rows("SELECT * FROM ssqmessage"),
                ElementsAre("1|" + columns + "1001|" + now, "2|" + columns + "1901|" + now));

    // Identity 1901 is selected, so the counts of its row change and the 2|3|1 of the other row
    // stays.
    posts.setZanNum(5, 20);
    posts.setLyNum(5, 30);
    posts.setIsZan(5, 0);
    EXPECT_EQ(posts.getCommentCount(5), 30);
    EXPECT_THAT(rows("SELECT zannum, lynum, iszan FROM ssqmessage"), ElementsAre("2|3|1", "20|30|0"));
}

TEST_F(CircleTables, PagesAreFilteredAndBounded)
{
    for (int id = 1; id <= 13; ++id)
        posts.savePost({.ssqMsgId = id, .senderType = id == 2 ? "5" : "1", .senderClass = id == 3 ? "312,45" : "01"});
    // A page holds ten posts, newest first. An upper bound of -1 or 0 means none, and so does ""
    // or "-1" as filter.
    EXPECT_THAT(idsOf(posts.findPosts(1, -1, "")), ElementsAre(13, 12, 11, 10, 9, 8, 7, 6, 5, 4));
    EXPECT_THAT(idsOf(posts.findPosts(2, 0, "-1")), ElementsAre(3, 2, 1));
    EXPECT_THAT(posts.findPosts(3, 0, "-1"), IsEmpty());
    // The bound of 3 is itself included. "1" and "5" are compared with the sender type, so "1"
    // passes over post 2 despite its class "01", while "01" and "12" are searched for in the class
    // text, where "312,45" contains "12".
    EXPECT_THAT(idsOf(posts.findPosts(1, 3, "1")), ElementsAre(3, 1));
    EXPECT_THAT(idsOf(posts.findPosts(1, 3, "01")), ElementsAre(2, 1));
    EXPECT_THAT(idsOf(posts.findPosts(1, -1, "5")), ElementsAre(2));
    EXPECT_THAT(idsOf(posts.findPosts(1, -1, "12")), ElementsAre(3));
    EXPECT_THAT(posts.findPosts(1, -1, "' OR 1=1 --"), IsEmpty());
}

TEST_F(CircleTables, AClassCodeMatchesOnlyItselfAnywhereInTheClassText)
{
    // Each pair differs where a LIKE pattern would see a wildcard or an escape: as a pattern, A_1
    // would also match AB1. Letter case is ignored, as "a_1" shows.
    const QStringList classes = {"A_1", "AB1", "4%5,x", "405", "7\\8", "78"};
    for (int index = 0; index < classes.size(); ++index)
        posts.savePost({.ssqMsgId = index + 1, .senderClass = classes[index]});
    const std::pair<QString, QList<qint64>> cases[] = {
        {"A_1", {1}}, {"a_1", {1}}, {"_", {1}}, {"4%5", {3}}, {"%", {3}}, {"\\", {5}}, {"8", {6, 5}}, {"B", {2}},
    };
    for (const auto &[code, found] : cases)
        EXPECT_EQ(idsOf(posts.findPosts(1, -1, code)), found) << code.toStdString();

    // Deleting has to take the code just as literally, so AB1 stays.
    posts.deleteStalePosts(page({0}), 0, "A_1", "-1");
    EXPECT_EQ(idsOf(posts.findPosts(1, -1, "")), QList<qint64>({6, 5, 4, 3, 2}));
}

TEST_F(CircleTables, ASendersPostsAreInTimeOrderWhateverTheFormat)
{
    // Compared as plain text, "20260315080000" would come out later than any date with dashes,
    // since a digit sorts after "-". The middle place of post 2 shows that the times are brought
    // to one form first.
    posts.savePost({.ssqMsgId = 1, .sender = 7, .createTime = "2026-03-16 09:00:00"});
    posts.savePost({.ssqMsgId = 2, .sender = 7, .createTime = "20260315080000"});
    posts.savePost({.ssqMsgId = 3, .sender = 7, .createTime = "2026-03-14 09:00:00"});
    posts.savePost({.ssqMsgId = 4, .sender = 8, .createTime = "2026-03-17 09:00:00"});
    EXPECT_THAT(idsOf(posts.findPostsOfSender(1, 7)), ElementsAre(1, 2, 3));
}

TEST_F(CircleTables, StalePostsGoOnlyWithinThePagesRange)
{
    // The page is what the platform sent; stored posts in its range that it lacks are stale. The
    // range starts at the page's lowest id and ends before belowId, with 0 for no end: {105, 103}
    // removes 104 and 110 but spares 101. Posts of kind -1 neither stretch the range nor count as
    // present, so in the fifth case 110 goes although it is on the page. With none of another
    // kind, nothing is deleted.
    const struct {
        SSQPosts page;
        qint64 belowId;
        QString filter, sender;
        QList<qint64> left;
    } cases[] = {
        {page({105, 103}), 0, "-1", "-1", {105, 103, 101, 100}},
        {page({100}), 103, "-1", "-1", {110, 105, 104, 103, 100}},
        {page({100}), 0, "5", "-1", {110, 104, 100}},
        {page({100}), 0, "", "104", {110, 105, 103, 101, 100}},
        {page({110}, "-1") + page({105}) + page({100}, "-1"), 0, "", "-1", {105, 104, 103, 101, 100}},
        {page({100}, "-1"), 0, "", "-1", {110, 105, 104, 103, 101, 100}},
        {{}, 0, "", "-1", {110, 105, 104, 103, 101, 100}},
    };
    selectIdentity("1901");
    // The same id under another identity, which must outlast all the cases.
    posts.savePost({.ssqMsgId = 104});
    selectIdentity("1001");
    for (const auto &each : cases) {
        // Puts back what the case before has deleted.
        for (const int id : {100, 101, 103, 104, 105, 110})
            posts.savePost({.ssqMsgId = id, .sender = id, .senderType = id % 2 ? "5" : "1"});
        posts.deleteStalePosts(each.page, each.belowId, each.filter, each.sender);
        EXPECT_EQ(idsOf(posts.findPosts(1, -1, "")), each.left);
    }
    EXPECT_THAT(rows("SELECT ssqmsgid FROM ssqmessage WHERE dataOwner='1901'"), ElementsAre("104"));
}

TEST_F(CircleTables, CommentsKeepTheOrderOfTheirFirstStoring)
{
    posts.savePost({.ssqMsgId = 5});
    for (const int id : {30, 10, 20})
        comments.saveComment({.plId = id, .ssqMsgId = 5});
    comments.saveComment({.plId = 40, .ssqMsgId = 6});
    // Saving comment 30 again fills in its fields but leaves it first in the order, with row id 1.
    comments.saveComment({{}, 30, 5, 9, "L", "l", 7, "W", "w", "it's", "t"});
    EXPECT_THAT(idsOf(posts.findPost(5)->ssqPlList), ElementsAre(30, 10, 20));
    const KNSSQMessagePl c = comments.findComment(30);
    EXPECT_EQ(std::tie(c.id, c.sender, c.senderName, c.senderHeadUrl, c.hfSender, c.hfSenderName, c.hfSenderHeadUrl,
                       c.content, c.createTime),
              std::tuple(1, 9, "L", "l", 7, "W", "w", "it's", "t"));
    // A limit of 2 takes the latest two, still in the order of storing, and -1 sets no limit.
    EXPECT_THAT(idsOf(comments.findCommentsPage(5, 2, 0)), ElementsAre(10, 20));
    EXPECT_THAT(idsOf(comments.findCommentsPage(5, -1, 2)), ElementsAre(20));

    selectIdentity("1901");
    EXPECT_FALSE(comments.findComment(30).id);
    comments.saveComment(c);
    selectIdentity("1001");
    comments.deleteCommentsAfter(5, 2);
    comments.deleteComment(30);
    // Comment 20 was the third stored and went with those after 2. The 30 that remains is the copy
    // of identity 1901.
    EXPECT_THAT(rows("SELECT plid FROM ssqmessagepl ORDER BY id"), ElementsAre("10", "40", "30"));
    comments.deleteCommentsOfPost(5);
    // Comment 40 stays because it belongs to post 6.
    EXPECT_THAT(rows("SELECT plid FROM ssqmessagepl ORDER BY id"), ElementsAre("40", "30"));
}

TEST_F(CircleTables, AnUnlikeRemovesAllOfOnePersonsLikesOfOnePost)
{
    posts.savePost({.ssqMsgId = 5});
    // Person 7 likes post 5 twice, as 12 and 11. The other rows differ in the person, the post or
    // both, so that deleting too much would show.
    for (const auto &[id, sender, post] : {std::tuple(12, 7, 5), {11, 7, 5}, {13, 8, 5}, {14, 7, 6}, {15, 8, 6}})
        likes.saveZan({.zanId = id, .sender = sender, .ssqMsgId = post});
    likes.saveZan({{}, 12, 7, "张", "z", 5, "t"});
    const KNSSQMessageZan first = posts.findPosts(1, -1, "").first()->ssqZanList.value(0);
    EXPECT_EQ(std::tie(first.id, first.zanId, first.senderName, first.senderHeadUrl, first.createTime),
              std::tuple(1, 12, "张", "z", "t"));

    selectIdentity("1901");
    EXPECT_FALSE(likes.findZan(12).id);
    likes.saveZan(first);
    selectIdentity("1001");
    likes.deleteZan(7, 5);
    // Both likes are gone by one call; the 12 at the end is the one saved for identity 1901.
    EXPECT_THAT(rows("SELECT zanid FROM ssqmessagezan ORDER BY id"), ElementsAre("13", "14", "15", "12"));
    likes.deleteZansOfPost(5);
    likes.deleteZanById(15);
    EXPECT_THAT(rows("SELECT zanid FROM ssqmessagezan ORDER BY id"), ElementsAre("14", "12"));
}

TEST_F(CircleTables, LookupsUseAnIndex)
{
    for (const auto &[table, column] : {std::pair("ssqmessage", "ssqmsgid"),
                                        {"ssqmessagepl", "ssqmsgid"},
                                        {"ssqmessagepl", "plid"},
                                        {"ssqmessagezan", "ssqmsgid"},
                                        {"ssqmessagezan", "zanid"}}) {
        const QString query = QString("SELECT * FROM %1 WHERE dataOwner='1' and %2=1 ORDER BY id").arg(table, column);
        // SQLite writes "column=?" into its plan when it searches an index by that column; a plain
        // scan of the table has no such part.
        EXPECT_TRUE(rows("EXPLAIN QUERY PLAN " + query).join(' ').contains(QString(column) + "=?")) << table << column;
    }
}
