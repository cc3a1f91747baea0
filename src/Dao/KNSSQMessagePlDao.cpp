/*
 * Describes the comment table to the base class, which builds the common statements from it, and
 * adds two statements that take a row id as a cursor. Both work on one post of the current data
 * owner.
 */
#include "Dao/KNSSQMessagePlDao.h"

// The first column listed is the key by which comments are found and updated. The list must keep
// the table's column order, since rows are read by position.
KNSSQMessagePlDao::KNSSQMessagePlDao()
    : SSQPostItemDao({"ssqmessagepl",
                      "CREATE TABLE IF NOT EXISTS ssqmessagepl (id INTEGER PRIMARY KEY AUTOINCREMENT, plid "
                      "INTEGER,ssqmsgid INTEGER,sender INTEGER,sendername TEXT,senderheadurl TEXT,hfsender "
                      "INTEGER,hfsendername TEXT,hfsenderheadurl TEXT,content TEXT,createtime TEXT,dataOwner "
                      "TEXT,updateTime TEXT) ",
                      "ssqmessagepl_by_comment",
                      {{"plid", &KNSSQMessagePl::plId},
                       {"ssqmsgid", &KNSSQMessagePl::ssqMsgId},
                       {"sender", &KNSSQMessagePl::sender},
                       {"sendername", &KNSSQMessagePl::senderName},
                       {"senderheadurl", &KNSSQMessagePl::senderHeadUrl},
                       {"hfsender", &KNSSQMessagePl::hfSender},
                       {"hfsendername", &KNSSQMessagePl::hfSenderName},
                       {"hfsenderheadurl", &KNSSQMessagePl::hfSenderHeadUrl},
                       {"content", &KNSSQMessagePl::content},
                       {"createtime", &KNSSQMessagePl::createTime}}})
{
}

// The limit applies after sorting, so it takes the smallest plid values among the rows past the
// cursor.
QList<KNSSQMessagePl> KNSSQMessagePlDao::findCommentsPage(qint64 ssqMsgId, qint64 limit, qint64 afterRowId)
{
    // The "+" keeps SQLite from walking all of the identity's comments just to have them in order.
    return db().all("SELECT * FROM ssqmessagepl WHERE dataOwner=? and ssqmsgid=? and id>? order by +plid asc limit ?",
                    {getDataOwner(), ssqMsgId, afterRowId, limit}, [this](const SqlRow &row) { return fromRow(row); });
}

// Row ids start at 1, so a cursor of 0 removes all of the post's comments.
void KNSSQMessagePlDao::deleteCommentsAfter(qint64 ssqMsgId, qint64 afterRowId)
{
    db().execute("DELETE FROM ssqmessagepl WHERE dataOwner=? and ssqmsgid=? and id>?",
                 {getDataOwner(), ssqMsgId, afterRowId});
}
