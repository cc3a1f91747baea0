/*
 * Stores circle posts in one SQLite table and reads them back with their likes and comments
 * attached. Queries whose conditions vary are built in a Statement, which keeps the SQL text and
 * its bound values in step. postFromRow turns rows into shared post objects, and
 * withLikesAndComments then fills their two lists from the sibling DAOs. Reads, updates and
 * deletes of rows are all limited to the current data owner, so several identities can share the
 * table.
 */
#include "Dao/KNSSQMessageDao.h"

#include "Common/Codes.h"
#include "Common/Time.h"
#include "Dao/KNSSQMessagePlDao.h"
#include "Dao/KNSSQMessageZanDao.h"

namespace {

/// The code found anywhere in a text: its `%` and `_` match only themselves.
QString escapedForLike(QString code)
{
    // The backslash must be doubled first, or the ones just put before % and _ would be doubled
    // too. The code 1_2 becomes 1\_2, and so does not match 1x2.
    return code.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
}

/// A statement that grows clause by clause, each with its value.
struct Statement {
    std::string text;
    // Holds one value for each ? in the text, in the same order, because binding goes by position.
    SqlValues values;

    void add(const char *clause, SqlValue value)
    {
        text += clause;
        values.push_back(std::move(value));
    }

    // User types are tested first, so "1" is compared with sendertype as a whole and is never
    // searched for inside senderclass. An empty filter or "-1" adds no clause.
    void addFilter(const QString &filter)
    {
        if (KNSSQMessageDao::filtersByUserType(filter))
            add(" and sendertype=?", filter);
        else if (!filter.isEmpty() && filter != u"-1")
            add(" and senderclass LIKE ? ESCAPE '\\'", '%' + escapedForLike(filter) + '%');
    }

    // Has to be the last call, since no further WHERE condition may follow GROUP BY. The grouping
    // yields one row for each post id. The order goes into the SQL as it stands, so it must be
    // text from the code and never input.
    void addPage(const char *order, qint64 pageNum)
    {
        text += std::string(" GROUP BY ssqmsgid ORDER BY ") + order;
        // With a comma, LIMIT takes the offset first and the row count second. Page 1 gives 0, 10
        // and page 3 gives (3 - 1) * 10 = 20, 10.
        add(" LIMIT ?", (pageNum - 1) * KNSSQMessageDao::pageSize);
        add(", ?", KNSSQMessageDao::pageSize);
    }
};

// The list is const but its items are shared pointers, so the caller's own posts are filled. Each
// post costs two more queries, which makes twenty for a full page.
SSQPosts withLikesAndComments(const SSQPosts &posts)
{
    for (const SSQPost &post : posts) {
        post->ssqZanList = KNSSQMessageZanDao::sharedInstance().findZansOfPost(post->ssqMsgId);
        post->ssqPlList = KNSSQMessagePlDao::sharedInstance().findCommentsOfPost(post->ssqMsgId);
        // A feed keeps its posts while it is open, so their lists hold no spare room.
        post->ssqZanList.squeeze();
        post->ssqPlList.squeeze();
    }
    return posts;
}

} // namespace

bool KNSSQMessageDao::filtersByUserType(const QString &filter)
{
    return filter == IDENTITY_TYPE_TEACHER || filter == IDENTITY_TYPE_PARENT;
}

// Dropping the table first discards the stored posts of every identity. The column order here
// fixes the positions that postFromRow reads.
void KNSSQMessageDao::createTable()
{
    db().execute("drop table IF EXISTS ssqmessage");
    db().execute("CREATE TABLE IF NOT EXISTS ssqmessage (id INTEGER PRIMARY KEY AUTOINCREMENT, ssqmsgid INTEGER,sender "
                 "INTEGER,sendername TEXT,senderheadurl TEXT,sendertype TEXT,senderclass TEXT,sendtype TEXT,shareinfo "
                 "TEXT,content TEXT,mymind TEXT,dataurl TEXT,webimg TEXT,zannum INTEGER,lynum INTEGER,iszan "
                 "INTEGER,createtime TEXT,dataOwner TEXT,updateTime TEXT) ");
}

void KNSSQMessageDao::createIndexes()
{
    db().execute("CREATE INDEX IF NOT EXISTS ssqmessage_by_post ON ssqmessage (dataOwner, ssqmsgid)");
}

// The numbered parameters of the UPDATE let both statements share one list of 18 values: ?1 and
// ?17 find the row, while the INSERT takes the values in plain order. A new column must be added
// to the list and to both statements alike.
void KNSSQMessageDao::savePost(const KNSSQMessage &post)
{
    const SqlValues values = {post.ssqMsgId,    post.sender,    post.senderName,    post.senderHeadUrl, post.senderType,
                              post.senderClass, post.sendType,  post.shareInfo,     post.content,       post.myMind,
                              post.dataUrl,     post.webimg,    post.zanNum,        post.lyNum,         post.isZan,
                              post.createTime,  getDataOwner(), currentTimeMillis()};
    updateOrInsert("UPDATE ssqmessage SET sender=?2, sendername=?3, senderheadurl=?4, sendertype=?5, senderclass=?6, "
                   "sendtype=?7, shareinfo=?8, content=?9, mymind=?10, dataurl=?11, webimg=?12, zannum=?13, "
                   "lynum=?14, iszan=?15, createtime=?16, updateTime=?18 WHERE ssqmsgid=?1 and dataOwner=?17",
                   "INSERT INTO ssqmessage (ssqmsgid, sender, sendername,senderheadurl, sendertype, "
                   "senderclass,sendtype,shareinfo,content,mymind,dataurl,webimg,zannum,lynum,iszan,createtime,"
                   "dataOwner,updateTime) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   values);
}

SSQPosts KNSSQMessageDao::findPosts(qint64 pageNum, qint64 maxSendId, const QString &filter)
{
    Statement query{"SELECT * FROM ssqmessage WHERE dataOwner=?", {getDataOwner()}};
    query.addFilter(filter);
    // Without a bound, a post with a higher id that is stored between two page loads pushes the
    // later pages along by one.
    if (maxSendId != -1 && maxSendId != 0)
        query.add(" and ssqmsgid<=?", maxSendId);
    query.addPage("ssqmsgid DESC", pageNum);
    return withLikesAndComments(db().all(query.text, query.values, postFromRow));
}

// Posts with equal times are ordered by row id, the one stored last coming first.
SSQPosts KNSSQMessageDao::findPostsOfSender(qint64 pageNum, qint64 sender)
{
    Statement query{"SELECT * FROM ssqmessage WHERE dataOwner=? and sender=?", {getDataOwner(), sender}};
    // By the digits alone, since the server's times have separators and ours have none.
    query.addPage("replace(replace(replace(createtime,'-',''),' ',''),':','') DESC, id DESC", pageNum);
    return withLikesAndComments(db().all(query.text, query.values, postFromRow));
}

SSQPost KNSSQMessageDao::findPost(qint64 ssqMsgId)
{
    const auto found = db().first("SELECT * FROM ssqmessage WHERE dataOwner=? and ssqmsgid=? ORDER BY id DESC",
                                  {getDataOwner(), ssqMsgId}, postFromRow);
    // The list passed on holds exactly one post, found or blank, so first() has an element to
    // return.
    return withLikesAndComments({found.row ? *found.row : std::make_shared<KNSSQMessage>()}).first();
}

// Reads the counter stored with the post and does not count comment rows. A post that is not
// stored gives 0.
qint64 KNSSQMessageDao::getCommentCount(qint64 ssqMsgId)
{
    return db()
        .scalar("SELECT lynum FROM ssqmessage WHERE dataOwner=? and ssqmsgid=?", {getDataOwner(), ssqMsgId})
        .row.value_or(0);
}

// A column name cannot be bound as a value and is joined into the SQL, so callers must pass fixed
// names only.
void KNSSQMessageDao::setColumn(const std::string &column, qint64 ssqMsgId, qint64 value)
{
    db().execute("UPDATE ssqmessage SET " + column + "=? WHERE dataOwner=? and ssqmsgid=?",
                 {value, getDataOwner(), ssqMsgId});
}

// With page ids 50, 47 and 45 and a belowId of 60, stored posts 46, 48, 49 and 51 to 59 go, while
// 44 and 60 stay.
void KNSSQMessageDao::deleteStalePosts(const SSQPosts &posts, qint64 belowId, const QString &filter,
                                       const QString &sender)
{
    QList<qint64> ids;
    for (const SSQPost &post : posts) {
        // A placeholder's id must neither lower the start of the range nor count as a post that
        // the page contains.
        if (post->sendType != SEND_TYPE_PLACEHOLDER)
            ids << post->ssqMsgId;
    }
    // Without ids there is no smallest one to start from, so an empty page removes nothing.
    if (ids.isEmpty())
        return;
    // The first id is written with the opening bracket so that each later one can add ",?". The
    // bracket has to be closed before other conditions follow.
    Statement removal{"DELETE FROM ssqmessage WHERE dataOwner=? and ssqmsgid>=? and ssqmsgid NOT IN (?",
                      {getDataOwner(), std::ranges::min(ids), ids.first()}};
    for (const qint64 id : ids.sliced(1))
        removal.add(",?", id);
    removal.text += ')';
    if (belowId != 0)
        removal.add(" and ssqmsgid<?", belowId);
    if (sender != u"-1")
        removal.add(" and sender=?", parseInteger(sender));
    // The page was limited by this filter, so posts outside it are missing for that reason alone
    // and must be kept.
    removal.addFilter(filter);
    db().execute(removal.text, removal.values);
}

// Positions follow the CREATE TABLE order because the queries select *. Columns 17 and 18, the
// owner and the update time, are not read.
SSQPost KNSSQMessageDao::postFromRow(const SqlRow &row)
{
    const auto post = std::make_shared<KNSSQMessage>();
    post->id = row.integer(0);
    row.read(1, post->ssqMsgId);
    row.read(2, post->sender);
    row.read(3, post->senderName);
    row.read(4, post->senderHeadUrl);
    row.read(5, post->senderType);
    row.read(6, post->senderClass);
    row.read(7, post->sendType);
    row.read(8, post->shareInfo);
    row.read(9, post->content);
    row.read(10, post->myMind);
    row.read(11, post->dataUrl);
    row.read(12, post->webimg);
    row.read(13, post->zanNum);
    row.read(14, post->lyNum);
    row.read(15, post->isZan);
    row.read(16, post->createTime);
    return post;
}
