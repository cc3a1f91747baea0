#include "Dao/KNSSQMessageZanDao.h"

#include "Common/Time.h"

void KNSSQMessageZanDao::createTable()
{
    db().execute("drop table IF EXISTS ssqmessagezan");
    db().execute("CREATE TABLE IF NOT EXISTS ssqmessagezan (id INTEGER PRIMARY KEY AUTOINCREMENT, zanid INTEGER,sender "
                 "INTEGER,sendername TEXT,senderheadurl TEXT,ssqmsgid INTEGER,createtime TEXT,dataOwner "
                 "TEXT,updateTime TEXT) ");
}

void KNSSQMessageZanDao::createIndexes()
{
    db().execute("CREATE INDEX IF NOT EXISTS ssqmessagezan_by_like ON ssqmessagezan (dataOwner, zanid)");
    db().execute("CREATE INDEX IF NOT EXISTS ssqmessagezan_by_post ON ssqmessagezan (dataOwner, ssqmsgid)");
}

void KNSSQMessageZanDao::saveZan(const KNSSQMessageZan &like)
{
    const SqlValues values = {like.zanId,    like.sender,     like.senderName, like.senderHeadUrl,
                              like.ssqMsgId, like.createTime, getDataOwner(),  currentTimeMillis()};
    updateOrInsert("UPDATE ssqmessagezan SET sender=?2, sendername=?3, senderheadurl=?4, ssqmsgid=?5, "
                   "createtime=?6, updateTime=?8 WHERE zanid=?1 and dataOwner=?7",
                   "INSERT INTO ssqmessagezan (zanid, sender, sendername,senderheadurl, "
                   "ssqmsgid,createtime,dataOwner,updateTime) VALUES (?,?,?,?,?,?,?,?)",
                   values);
}

KNSSQMessageZan KNSSQMessageZanDao::findZan(qint64 zanId)
{
    return db()
        .first("SELECT * FROM ssqmessagezan WHERE dataOwner=? and zanid=? ORDER BY id DESC", {getDataOwner(), zanId},
               zanFromRow)
        .row.value_or(KNSSQMessageZan());
}

QList<KNSSQMessageZan> KNSSQMessageZanDao::findZansOfPost(qint64 ssqMsgId)
{
    return db().all("SELECT * FROM ssqmessagezan WHERE dataOwner=? and ssqmsgid=? ORDER BY id",
                    {getDataOwner(), ssqMsgId}, zanFromRow);
}

void KNSSQMessageZanDao::deleteZan(qint64 sender, qint64 ssqMsgId)
{
    db().execute("DELETE FROM ssqmessagezan WHERE dataOwner=? and sender=? and ssqmsgid=?",
                 {getDataOwner(), sender, ssqMsgId});
}

void KNSSQMessageZanDao::deleteZansOfPost(qint64 ssqMsgId)
{
    db().execute("DELETE FROM ssqmessagezan WHERE dataOwner=? and ssqmsgid=?", {getDataOwner(), ssqMsgId});
}

void KNSSQMessageZanDao::deleteZanById(qint64 zanId)
{
    db().execute("DELETE FROM ssqmessagezan WHERE dataOwner=? and zanid=?", {getDataOwner(), zanId});
}

KNSSQMessageZan KNSSQMessageZanDao::zanFromRow(const SqlRow &row)
{
    KNSSQMessageZan like;
    like.id = row.integer(0);
    row.read(1, like.zanId);
    row.read(2, like.sender);
    row.read(3, like.senderName);
    row.read(4, like.senderHeadUrl);
    row.read(5, like.ssqMsgId);
    row.read(6, like.createTime);
    return like;
}
