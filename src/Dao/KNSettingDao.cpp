/*
 * Keeps one row of settings for each data owner and reads or writes single columns of it. The
 * public getters and setters name their columns and pass through read and save, which add the
 * owner condition. New rows name only their owner, so the table's defaults supply the other
 * settings. Each getter fills just its own fields of KNSetting.
 */
#include "Dao/KNSettingDao.h"

#include "Platform/Json.h"

namespace {

// The options are stored as text. NULL and text that is no number both read as 0.
qint64 number(const SqlRow &row)
{
    return parseInteger(row.text(0).value_or(QString())).value_or(0);
}

// The positions must match the column list in getDndSetting.
KNSetting settingFromDndRow(const SqlRow &row)
{
    return {.dndSwitch = number(row), .startTime = row.text(1), .endTime = row.text(2)};
}

KNSetting settingFromAddFriendOptionRow(const SqlRow &row)
{
    return {.addFriendOption = number(row)};
}

KNSetting settingFromMessageWatchOptionRow(const SqlRow &row)
{
    return {.messageWatchOption = number(row)};
}

} // namespace

void KNSettingDao::createTable()
{
    db().execute("drop table IF EXISTS setting");
    db().execute("CREATE TABLE IF NOT EXISTS setting (id INTEGER PRIMARY KEY AUTOINCREMENT, dndSwitch TEXT DEFAULT "
                 "'0',startTime TEXT DEFAULT '23:00',endTime TEXT DEFAULT '06:00',addFriendOption TEXT DEFAULT "
                 "'0',messageWatchOption TEXT DEFAULT '0',dataOwner TEXT,updateTime TEXT)");
    // Gives the current identity its row at once, with do-not-disturb off and the hours 23:00 to
    // 06:00.
    ensureSettingRow();
}

void KNSettingDao::ensureSettingRow()
{
    // An empty optional is not equal to 0, so a row is inserted only when the count was really
    // read as 0.
    if (db().scalar("SELECT Count(*) FROM setting where dataOwner=?", {getDataOwner()}).row == 0)
        db().execute("INSERT INTO setting (dataOwner) VALUES (?)", {getDataOwner()});
}

void KNSettingDao::saveDndSwitch(const KNSetting &setting)
{
    save("dndSwitch", setting.dndSwitch);
}

void KNSettingDao::saveStartTime(const KNSetting &setting)
{
    save("startTime", setting.startTime);
}

void KNSettingDao::saveEndTime(const KNSetting &setting)
{
    save("endTime", setting.endTime);
}

void KNSettingDao::saveAddFriendOption(const KNSetting &setting)
{
    save("addFriendOption", setting.addFriendOption);
}

void KNSettingDao::saveMessageWatchOption(const KNSetting &setting)
{
    save("messageWatchOption", setting.messageWatchOption);
}

std::optional<KNSetting> KNSettingDao::getDndSetting()
{
    return read("dndSwitch, startTime, endTime", settingFromDndRow);
}

std::optional<KNSetting> KNSettingDao::getAddFriendOption()
{
    return read("addFriendOption", settingFromAddFriendOptionRow);
}

std::optional<KNSetting> KNSettingDao::getMessageWatchOption()
{
    return read("messageWatchOption", settingFromMessageWatchOptionRow);
}

// An UPDATE creates no row, so the identity's row must exist already. The column name is joined
// into the SQL and must be a fixed one.
void KNSettingDao::save(const std::string &column, const SqlValue &value)
{
    db().execute("UPDATE setting SET " + column + "=? where dataOwner=?", {value, getDataOwner()});
}

// Making the row first means that an identity new to the table gets the defaults. The reader must
// expect exactly these columns, in this order.
std::optional<KNSetting> KNSettingDao::read(const std::string &columns, KNSetting (*reader)(const SqlRow &))
{
    ensureSettingRow();
    return db().first("SELECT " + columns + " FROM setting where dataOwner=?", {getDataOwner()}, reader).row;
}
