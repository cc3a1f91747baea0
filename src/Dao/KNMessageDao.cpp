/*
 * Stores messages under the selected identity and reads them back by message id, by conversation
 * or all together. insertMessage() looks for the same msgId first, and its result tells a new row
 * from a duplicate or a failure. Conversations are referred to only by groupId; their own rows are
 * handled elsewhere. The finders share one column list and one positional row reader.
 */
#include "Dao/KNMessageDao.h"

#include "Common/Time.h"

namespace {

// The order is fixed by messageFromRow(): the id, then nineteen text columns, then groupId,
// incoming and successSend. It differs from the order of the insert, so the two lists cannot be
// swapped.
const std::string selectMessages =
    "SELECT id, msgId, senderName, areacode, version, clientId, originMsgId, clientType, receiver, createTime, "
    "smsFlag, businessType, linkAddr, sender, status, content, msgType, srcType, dataOwner,updateTime, groupId, "
    "incoming, successSend FROM message ";

KNMessage messageFromRow(const SqlRow &row)
{
    KNMessage m;
    m.id = row.integer(0);
    int column = 0;
    // The list must name the fields in the order of the selected columns. The counter is raised
    // before each read, so msgId takes column 1 and updateTime column 19; the three reads after
    // the loop continue at 20.
    for (QString *field : {&m.msgId, &m.senderName, &m.areacode, &m.version, &m.clientId, &m.originMsgId, &m.clientType,
                           &m.receiver, &m.createTime, &m.smsFlag, &m.businessType, &m.linkAddr, &m.sender, &m.status,
                           &m.content, &m.msgType, &m.srcType, &m.dataOwner, &m.updateTime})
        row.read(++column, *field);
    row.read(20, m.groupId);
    row.read(21, m.incoming);
    row.read(22, m.successSend);
    return m;
}

} // namespace

void KNMessageDao::createTable()
{
    // No migration here: a changed table version discards the stored messages of every identity.
    // init() calls this only when the stored version is missing or differs, so an ordinary start
    // keeps them.
    db().execute("drop table IF EXISTS message");
    db().execute(
        "CREATE TABLE IF NOT EXISTS message (id INTEGER PRIMARY KEY AUTOINCREMENT, msgId TEXT, senderName TEXT, "
        "areacode TEXT, version TEXT, clientId TEXT, originMsgId TEXT, clientType TEXT, receiver TEXT, createTime "
        "TEXT, smsFlag TEXT, businessType TEXT, linkAddr TEXT, sender TEXT, status TEXT, content TEXT, msgType TEXT, "
        "srcType TEXT, incoming INTEGER, successSend TEXT, dataOwner TEXT, updateTime TEXT, groupId INTEGER)");
}

void KNMessageDao::createIndexes()
{
    // The index is not unique. That a message is stored once for each identity rests on the lookup
    // in insertMessage().
    db().execute("CREATE INDEX IF NOT EXISTS message_by_id ON message (msgId, dataOwner)");
    db().execute("CREATE INDEX IF NOT EXISTS message_by_group ON message (groupId, dataOwner, createTime)");
}

void KNMessageDao::deleteMessagesOfGroup(qint64 groupId)
{
    // Deletes the messages only; the conversation's row and its lastMsgId stay as they are.
    db().execute("DELETE FROM message where groupId=? and dataOwner=?", {groupId, getDataOwner()});
}

qint64 KNMessageDao::insertMessage(const KNMessage &m)
{
    const QString owner = getDataOwner();
    const auto stored = db().scalar("SELECT id FROM message where msgId=? and dataOwner=?", {m.msgId, owner});
    // Entered when a row was found or when the lookup failed, and ok tells which: -1 for a
    // duplicate, -2 for a failure. Row ids are positive, so neither can be taken for one.
    if (!stored.noRow())
        return stored.ok ? duplicate : failed;
    // clang-format off
    const SqlValues values = {m.msgId, m.senderName, m.areacode, m.version, m.clientId, m.originMsgId, m.clientType,
                              m.receiver, m.createTime, m.smsFlag, m.businessType, m.linkAddr, m.sender, m.status,
                              m.content, m.msgType, m.srcType, m.incoming, m.successSend, owner, currentTimeMillis(),
                              m.groupId};
    // clang-format on
    return db()
        .insert("INSERT INTO message (msgId, senderName, areacode, version, clientId, originMsgId, clientType, "
                "receiver, createTime, smsFlag, businessType, linkAddr, sender, status, content, msgType, srcType, "
                "incoming, successSend, dataOwner,updateTime, groupId) VALUES "
                "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                values)
        .value_or(failed);
}

void KNMessageDao::updateSuccessSend(const QString &msgId, const QString &successSend)
{
    db().execute("UPDATE message SET successSend=?, updateTime=? WHERE msgId=? and dataOwner=?",
                 {successSend, currentTimeMillis(), msgId, getDataOwner()});
}

std::optional<KNMessage> KNMessageDao::findMessage(const QString &msgId)
{
    // An empty result means that there is no such message or that the lookup failed.
    return db().first(selectMessages + "where msgId=? and dataOwner=?", {msgId, getDataOwner()}, messageFromRow).row;
}

QList<KNMessage> KNMessageDao::findMessagesOfGroup(qint64 groupId)
{
    // createTime is a TEXT column and is compared character by character, so the order follows
    // time only among values of equal length: "9" would sort after "10".
    return db().all(selectMessages + "where groupId=? and dataOwner=? order by createTime, id",
                    {groupId, getDataOwner()}, messageFromRow);
}

QList<KNMessage> KNMessageDao::findAllMessages()
{
    // Follows the order of storing, which can differ from the order of sending.
    return db().all(selectMessages + "where dataOwner=? order by id", {getDataOwner()}, messageFromRow);
}
