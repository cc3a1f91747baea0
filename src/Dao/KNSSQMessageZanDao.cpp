/*
 * Describes the like table to the base class, which supplies saving, finding and deleting by key
 * or post, and adds removal by giver.
 */
#include "Dao/KNSSQMessageZanDao.h"

// zanid comes first because the base class uses the first column as the key. The others follow in
// table order.
KNSSQMessageZanDao::KNSSQMessageZanDao()
    : SSQPostItemDao({"ssqmessagezan",
                      "CREATE TABLE IF NOT EXISTS ssqmessagezan (id INTEGER PRIMARY KEY AUTOINCREMENT, zanid "
                      "INTEGER,sender INTEGER,sendername TEXT,senderheadurl TEXT,ssqmsgid INTEGER,createtime "
                      "TEXT,dataOwner TEXT,updateTime TEXT) ",
                      "ssqmessagezan_by_like",
                      {{"zanid", &KNSSQMessageZan::zanId},
                       {"sender", &KNSSQMessageZan::sender},
                       {"sendername", &KNSSQMessageZan::senderName},
                       {"senderheadurl", &KNSSQMessageZan::senderHeadUrl},
                       {"ssqmsgid", &KNSSQMessageZan::ssqMsgId},
                       {"createtime", &KNSSQMessageZan::createTime}}})
{
}

// Needs no zanId, so a like can be removed by a caller who knows only the person and the post.
void KNSSQMessageZanDao::deleteZan(qint64 sender, qint64 ssqMsgId)
{
    db().execute("DELETE FROM ssqmessagezan WHERE dataOwner=? and sender=? and ssqmsgid=?",
                 {getDataOwner(), sender, ssqMsgId});
}
