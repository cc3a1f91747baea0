#include "Dao/KNSSQMessagePlDao.h"

#include "Common/Time.h"

void KNSSQMessagePlDao::createTable()
{
    db().execute("drop table IF EXISTS ssqmessagepl");
    db().execute("CREATE TABLE IF NOT EXISTS ssqmessagepl (id INTEGER PRIMARY KEY AUTOINCREMENT, plid INTEGER,ssqmsgid "
                 "INTEGER,sender INTEGER,sendername TEXT,senderheadurl TEXT,hfsender INTEGER,hfsendername "
                 "TEXT,hfsenderheadurl TEXT,content TEXT,createtime TEXT,dataOwner TEXT,updateTime TEXT) ");
}

void KNSSQMessagePlDao::createIndexes()
{
    db().execute("CREATE INDEX IF NOT EXISTS ssqmessagepl_by_comment ON ssqmessagepl (dataOwner, plid)");
    db().execute("CREATE INDEX IF NOT EXISTS ssqmessagepl_by_post ON ssqmessagepl (dataOwner, ssqmsgid)");
}

void KNSSQMessagePlDao::saveComment(const KNSSQMessagePl &comment)
{
    const SqlValues values = {comment.plId,          comment.ssqMsgId,   comment.sender,       comment.senderName,
                              comment.senderHeadUrl, comment.hfSender,   comment.hfSenderName, comment.hfSenderHeadUrl,
                              comment.content,       comment.createTime, getDataOwner(),       currentTimeMillis()};
    updateOrInsert("UPDATE ssqmessagepl SET ssqmsgid=?2, sender=?3, sendername=?4, senderheadurl=?5, hfsender=?6, "
                   "hfsendername=?7, hfsenderheadurl=?8, content=?9, createtime=?10, updateTime=?12 "
                   "WHERE plid=?1 and dataOwner=?11",
                   "INSERT INTO ssqmessagepl (plid,ssqmsgid, sender, sendername,senderheadurl, hfsender, "
                   "hfsendername,hfsenderheadurl, content,createtime,dataOwner,updateTime) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                   values);
}

QList<KNSSQMessagePl> KNSSQMessagePlDao::findCommentsOfPost(qint64 ssqMsgId)
{
    return db().all("SELECT * FROM ssqmessagepl WHERE dataOwner=? and ssqmsgid=? ORDER BY id",
                    {getDataOwner(), ssqMsgId}, commentFromRow);
}

KNSSQMessagePl KNSSQMessagePlDao::findComment(qint64 plId)
{
    return db()
        .first("SELECT * FROM ssqmessagepl WHERE dataOwner=? and plid=? ORDER BY id DESC", {getDataOwner(), plId},
               commentFromRow)
        .row.value_or(KNSSQMessagePl());
}

QList<KNSSQMessagePl> KNSSQMessagePlDao::findCommentsPage(qint64 ssqMsgId, qint64 limit, qint64 afterRowId)
{
    // The "+" keeps SQLite from walking all of the identity's comments just to have them in order.
    return db().all("SELECT * FROM ssqmessagepl WHERE dataOwner=? and ssqmsgid=? and id>? order by +plid asc limit ?",
                    {getDataOwner(), ssqMsgId, afterRowId, limit}, commentFromRow);
}

void KNSSQMessagePlDao::deleteCommentsAfter(qint64 ssqMsgId, qint64 afterRowId)
{
    db().execute("DELETE FROM ssqmessagepl WHERE dataOwner=? and ssqmsgid=? and id>?",
                 {getDataOwner(), ssqMsgId, afterRowId});
}

void KNSSQMessagePlDao::deleteCommentsOfPost(qint64 ssqMsgId)
{
    db().execute("DELETE FROM ssqmessagepl WHERE dataOwner=? and ssqmsgid=?", {getDataOwner(), ssqMsgId});
}

void KNSSQMessagePlDao::deleteComment(qint64 plId)
{
    db().execute("DELETE FROM ssqmessagepl WHERE dataOwner=? and plid=?", {getDataOwner(), plId});
}

KNSSQMessagePl KNSSQMessagePlDao::commentFromRow(const SqlRow &row)
{
    KNSSQMessagePl comment;
    comment.id = row.integer(0);
    row.read(1, comment.plId);
    row.read(2, comment.ssqMsgId);
    row.read(3, comment.sender);
    row.read(4, comment.senderName);
    row.read(5, comment.senderHeadUrl);
    row.read(6, comment.hfSender);
    row.read(7, comment.hfSenderName);
    row.read(8, comment.hfSenderHeadUrl);
    row.read(9, comment.content);
    row.read(10, comment.createTime);
    return comment;
}
