/*
 * Stores one row per conversation, identified by owner, partner and type, with its unread count
 * and last message. saveGroup() finds or creates the row, and later calls use its id to count
 * unread messages, move the last message forward or set the picture. Lookups of a single
 * conversation go through findFirst(), which adds the owner. Rows are turned into objects by a
 * member function because decoded pictures are cached between reads.
 */
#include "Dao/KNMessageGroupDao.h"

#include "Common/Pictures.h"
#include "Common/Time.h"

namespace {

// groupFromRow() reads these columns by position, so both must change together.
const std::string selectGroups = "SELECT id, name, headPhotoUrl, headPhoto, lastMsgId, unReadMsgCount, type, "
                                 "baseInfoId, dataOwner,updateTime FROM message_group where ";
constexpr auto byPartner = "baseInfoId=? and type=?";

} // namespace

void KNMessageGroupDao::createTable()
{
    // A changed table version drops the conversations of all identities. Their row ids go too, and
    // messages refer to conversations by those ids.
    db().execute("drop table IF EXISTS message_group");
    db().execute("CREATE TABLE IF NOT EXISTS message_group (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
                 "headPhotoUrl TEXT, headPhoto BLOB, lastMsgId TEXT, unReadMsgCount INTEGER, type TEXT, baseInfoId "
                 "TEXT, dataOwner TEXT, updateTime TEXT)");
}

void KNMessageGroupDao::createIndexes()
{
    db().execute("CREATE INDEX IF NOT EXISTS message_group_by_partner ON message_group (dataOwner, baseInfoId, type)");
}

void KNMessageGroupDao::deleteGroup(const QString &baseInfoId, const QString &type)
{
    db().execute("DELETE FROM message_group where baseInfoId=? and type=? and dataOwner=?",
                 {baseInfoId, type, getDataOwner()});
}

KNMessageGroup KNMessageGroupDao::saveGroup(KNMessageGroup group)
{
    // ok separates "no such conversation", which inserts, from a failed lookup, which returns the
    // group with an empty id and writes nothing.
    auto [ok, stored] = findFirst(byPartner, {group.baseInfoId, group.type});
    if (!stored) {
        group.id = ok ? db().insert("INSERT INTO message_group (name, headPhotoUrl, lastMsgId, unReadMsgCount, type, "
                                    "baseInfoId, dataOwner,updateTime) VALUES (?,?,?,?,?,?,?,?)",
                                    {group.name, group.headPhotoUrl, group.lastMsgId, group.unReadMsgCount, group.type,
                                     group.baseInfoId, getDataOwner(), currentTimeMillis()})
                      : std::nullopt;
        return group;
    }
    // With name "Room A" and address "a.png" stored, a group with an empty name and "b.png"
    // changes nothing and causes no write. With "Room B" the name is replaced and "a.png" stays.
    // The unread count and last message of the argument are ignored for a stored conversation.
    const QString name = group.name.isEmpty() ? stored->name : group.name;
    const QString url = stored->headPhotoUrl.isEmpty() ? group.headPhotoUrl : stored->headPhotoUrl;
    // updateTime is left out on purpose of the order in findAllGroups(): a new name does not move
    // a conversation up. The copy is changed only after the write succeeds, so the result matches
    // the store.
    if ((name != stored->name || url != stored->headPhotoUrl) &&
        db().execute("UPDATE message_group SET name=?, headPhotoUrl=? WHERE id=?", {name, url, stored->id})) {
        stored->name = name;
        stored->headPhotoUrl = url;
    }
    return *stored;
}

std::optional<KNMessageGroup> KNMessageGroupDao::findGroupById(qint64 id)
{
    return findFirst("id=?", {id}).row;
}

std::optional<KNMessageGroup> KNMessageGroupDao::findGroup(const QString &baseInfoId, const QString &type)
{
    return findFirst(byPartner, {baseInfoId, type}).row;
}

std::optional<KNMessageGroup> KNMessageGroupDao::findGroupByName(const QString &name)
{
    return findFirst("name=?", {name}).row;
}

QList<KNMessageGroup> KNMessageGroupDao::findAllGroups()
{
    // Equal update times fall back to the newer row first.
    return db().all(selectGroups + "dataOwner=? order by updateTime desc, id desc", {getDataOwner()},
                    std::bind_front(&KNMessageGroupDao::groupFromRow, this));
}

void KNMessageGroupDao::incrementUnread(qint64 id)
{
    // The addition happens inside the statement, so no count read earlier can overwrite a newer
    // one.
    db().execute("UPDATE message_group SET unReadMsgCount=unReadMsgCount+1 WHERE id=?", {id});
}

bool KNMessageGroupDao::updateLastMessage(qint64 id, const QString &updateTime, const QString &lastMsgId)
{
    // While a conversation has a last message, its update time is that message's send time.
    return db().execute(
               "UPDATE message_group SET lastMsgId=?1, updatetime=?2 WHERE id=?3 AND (ifnull(lastMsgId, '')='' "
               "OR ?2='0' OR CAST(updatetime AS INTEGER) <= CAST(?2 AS INTEGER))",
               {lastMsgId, updateTime, id}) &&
           db().changes() > 0;
}

void KNMessageGroupDao::updateHeadPhoto(qint64 id, const Image &image)
{
    // A room or a category is given its picture again whenever its conversation is read from the store, which is
    // at every message; the same bytes need not be written again.
    if (const QByteArray png = storedPicture(image); !png.isEmpty())
        db().execute("UPDATE message_group SET headPhoto=?1 WHERE id=?2 and headPhoto IS NOT ?1", {png, id});
}

void KNMessageGroupDao::clearUnread(qint64 id)
{
    // The second condition spares a write when the count is already 0.
    db().execute("UPDATE message_group SET unReadMsgCount=0 WHERE id=? and unReadMsgCount<>0", {id});
}

SqlLookup<KNMessageGroup> KNMessageGroupDao::findFirst(const std::string &condition, SqlValues values)
{
    // The owner goes last because its placeholder is appended after the condition. A condition may
    // join its parts with "and" only: an "or" would bind more loosely than the added owner check
    // and let in rows of other identities. If several rows match, the lowest id wins.
    values.emplace_back(getDataOwner());
    return db().first(selectGroups + condition + " and dataOwner=? order by id", values,
                      std::bind_front(&KNMessageGroupDao::groupFromRow, this));
}

KNMessageGroup KNMessageGroupDao::groupFromRow(const SqlRow &row)
{
    KNMessageGroup group;
    group.id = row.integer(0);
    row.read(1, group.name);
    row.read(2, group.headPhotoUrl);
    if (const auto png = row.blob(3)) {
        // The cache owns the inserted image and may delete it when a later insert needs room, so
        // the group takes a copy and no pointer is kept. Each entry costs 1 against the limit of
        // 64, so the one just inserted is still there for the next line.
        if (!decodedHeads_.contains(*png))
            decodedHeads_.insert(*png, new Image(Image::fromData(*png, Image::screenScale)));
        group.headPhoto = *decodedHeads_[*png];
    }
    row.read(4, group.lastMsgId);
    row.read(5, group.unReadMsgCount);
    group.type = row.text(6).value_or(QString());
    row.read(7, group.baseInfoId);
    row.read(8, group.dataOwner);
    row.read(9, group.updateTime);
    return group;
}
