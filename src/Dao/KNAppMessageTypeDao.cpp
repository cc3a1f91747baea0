/*
 * Keeps the message types, each a name with an icon. createTable fills the table with the known
 * types, and getOrCreateType adds a type the first time an unknown name turns up.
 */
#include "Dao/KNAppMessageTypeDao.h"

#include "Common/Time.h"

namespace {

constexpr auto insertType = "INSERT INTO app_message_type (name, headPhotoUrl, updateTime) VALUES (?, ?, ?)";

// The second value names a bundled image, although it is stored in the column headPhotoUrl.
constexpr std::pair<const char *, const char *> knownTypes[] = {
    {"设备报修", "msg_icon_bxsq"}, {"消息互动", "msg_icon_hytz"}, {"电子邮件", "msg_icon_yjtx"},
    {"通知公告", "msg_icon_xxgg"}, {"公文办理", "msg_icon_datp"}, {"会议提醒", "msg_icon_hysyd"},
    {"作业提醒", "msg_icon_wdzy"}, {"签写评语", "msg_icon_wdpy"}, {"工资提醒", "msg_icon_wdgz"},
    {"代课申请", "msg_icon_wdkb"}, {"出差申请", "msg_icon_ccsq"}, {"请假申请", "msg_icon_qjsq"},
    {"用车申请", "msg_icon_ycsq"}, {"物品申请", "msg_icon_wpsq"}, {"其他申请", "msg_icon_qtsq"},
    {"成绩短信", "msg_icon_cjdx"}, {"系统提示", "msg_icon_xtts"}, {"我的申请", "msg_icon_xxgg"},
    {"我的审批", "msg_icon_qjsq"},
};

KNAppMessageType typeFromRow(const SqlRow &row)
{
    KNAppMessageType type;
    type.id = row.integer(0);
    row.read(1, type.name);
    row.read(2, type.headPhotoUrl);
    row.read(3, type.updateTime);
    return type;
}

} // namespace

void KNAppMessageTypeDao::createTable()
{
    db().execute("CREATE TABLE IF NOT EXISTS app_message_type (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
                 "headPhotoUrl TEXT, headPhoto BLOB, updateTime TEXT)");
    const qint64 now = currentTimeMillis();
    for (const auto &[name, icon] : knownTypes)
        db().execute(insertType, {name, icon, now});
}

KNAppMessageType KNAppMessageTypeDao::getOrCreateType(const QString &name)
{
    const auto stored =
        db().first("SELECT id, name, headPhotoUrl, updateTime FROM app_message_type where name=? order by id", {name},
                   typeFromRow);
    // An unknown name gets msg_icon_hytz, the icon that 消息互动 has in the table above.
    KNAppMessageType type = stored.row.value_or(KNAppMessageType{.name = name, .headPhotoUrl = "msg_icon_hytz"});
    // Only a lookup that reports no row leads to an insert; the new row's id then goes into the
    // returned type.
    if (stored.noRow()) {
        type.updateTime = QString::number(currentTimeMillis());
        type.id = db().insert(insertType, {name, type.headPhotoUrl, type.updateTime});
    }
    // The picture is loaded by name on each call; the headPhoto column is neither written nor read
    // here.
    type.headPhoto = Image::named(type.headPhotoUrl);
    return type;
}
