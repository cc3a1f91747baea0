/*
 * Stores the chat rooms of each identity, with the room code as the key for saving. saveGroup()
 * updates the row or inserts it through updateOrInsert(), and the list version repeats this room
 * by room. The finders build their query with selectRooms(), which puts the owner check last.
 * Deleting goes by row id, so it takes rooms that were read from here.
 */
#include "Dao/KNMutiChatGroupDao.h"

#include "Common/Time.h"

namespace {

// A condition must end in "and ", since the owner check follows it directly; the empty default
// selects all rooms of the owner. The owner's value is therefore bound last.
std::string selectRooms(const std::string &condition = {})
{
    return "SELECT id, name, roomCode, setInfo, updateTime FROM muti_chat_group where " + condition +
           "dataOwner=? order by id";
}

// headPhotoUrl is not among the selected columns, so that field keeps its default in a room read
// from the store.
KNMutiChatGroup groupFromRow(const SqlRow &row)
{
    KNMutiChatGroup group;
    group.id = row.integer(0);
    row.read(1, group.name);
    row.read(2, group.roomCode);
    row.read(3, group.setInfo);
    row.read(4, group.updateTime);
    return group;
}

} // namespace

void KNMutiChatGroupDao::createTable()
{
    // A new table has setInfo from the start, so the ALTER is only for an existing table whose
    // stored version is "0". Rows in it get '0' and are otherwise kept.
    if (!tableExists(tableInfo().name))
        db().execute("CREATE TABLE IF NOT EXISTS muti_chat_group (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
                     "roomCode text,headPhotoUrl TEXT, headPhoto BLOB, dataOwner TEXT, updateTime TEXT,setInfo TEXT "
                     "DEFAULT '0')");
    else if (const auto stored = getTableVersion(tableInfo().name); stored && stored->version == u"0")
        addSetInfoColumn();
}

void KNMutiChatGroupDao::addSetInfoColumn()
{
    db().execute("ALTER TABLE muti_chat_group ADD COLUMN setInfo TEXT DEFAULT '0'");
}

void KNMutiChatGroupDao::createIndexes()
{
    db().execute("CREATE INDEX IF NOT EXISTS muti_chat_group_by_code ON muti_chat_group (dataOwner, roomCode)");
}

void KNMutiChatGroupDao::saveGroup(const KNMutiChatGroup &group)
{
    // The order serves both statements: the key values come last, where the update has its
    // conditions, and the insert lists its columns to match.
    const SqlValues values = {group.name,          group.headPhotoUrl, group.setInfo,
                              currentTimeMillis(), group.roomCode,     getDataOwner()};
    // nullif turns an empty setting into NULL and coalesce then picks the fallback. With "1"
    // stored, saving "" keeps "1" and saving "0" stores "0"; a new room saved with "" gets '0'.
    updateOrInsert("UPDATE muti_chat_group SET name=?, headPhotoUrl=?, setInfo=coalesce(nullif(?, ''), setInfo), "
                   "updateTime=? where roomCode=? and dataOwner=?",
                   "INSERT INTO muti_chat_group (name, headPhotoUrl, setInfo, updateTime, roomCode, dataOwner) "
                   "VALUES (?, ?, coalesce(nullif(?, ''), '0'), ?, ?, ?)",
                   values);
}

void KNMutiChatGroupDao::saveGroups(const QList<KNMutiChatGroup> &groups)
{
    // Each room is written on its own, so a failure at one does not undo the others.
    for (const KNMutiChatGroup &group : groups)
        saveGroup(group);
}

void KNMutiChatGroupDao::deleteGroups(const QList<KNMutiChatGroup> &groups)
{
    // The id alone decides; the owner is not checked.
    for (const KNMutiChatGroup &group : groups)
        db().execute("DELETE FROM muti_chat_group where id=?", {group.id});
}

std::optional<KNMutiChatGroup> KNMutiChatGroupDao::findGroupByName(const QString &name)
{
    return db().first(selectRooms("name=? and "), {name, getDataOwner()}, groupFromRow).row;
}

std::optional<KNMutiChatGroup> KNMutiChatGroupDao::findGroupByRoomCode(const QString &roomCode)
{
    return db().first(selectRooms("roomCode=? and "), {roomCode, getDataOwner()}, groupFromRow).row;
}

QList<KNMutiChatGroup> KNMutiChatGroupDao::findAllGroups()
{
    return db().all(selectRooms(), {getDataOwner()}, groupFromRow);
}
