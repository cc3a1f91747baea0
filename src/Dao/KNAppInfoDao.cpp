/*
 * Stores applications and their groups in two SQLite tables, with rows kept apart by owner. Saving
 * updates the row that matches remoteId and owner and inserts one only if there was none, while
 * the find methods read the current owner's rows into models. The column order of each SELECT and
 * the field order in its row reader form one contract and must change together. shortcutTime is
 * written here and used for sorting, but never read into a model.
 */
#include "Dao/KNAppInfoDao.h"

#include "Common/Pictures.h"
#include "Common/Time.h"

namespace {

// A missing or undecodable blob leaves the picture as the model set it, so a default image
// survives.
void readPicture(const SqlRow &row, int column, Image &picture)
{
    if (const Image stored = Image::fromData(row.blob(column).value_or(QByteArray()), Image::screenScale))
        picture = stored;
}

KNAppInfoGroup groupFromRow(const SqlRow &row)
{
    KNAppInfoGroup group;
    group.id = row.integer(0);
    readPicture(row, 1, group.headPhoto);
    // Columns 0 and 1 are the id and the picture; the text fields follow from 2, so remoteId is 2,
    // name 3 and updateTime 7.
    int column = 2;
    for (QString *field :
         {&group.remoteId, &group.name, &group.sort, &group.headPhotoUrl, &group.dataOwner, &group.updateTime})
        row.read(column++, *field);
    return group;
}

KNAppInfo appFromRow(const SqlRow &row)
{
    KNAppInfo app;
    app.id = row.integer(0);
    readPicture(row, 1, app.headPhoto);
    // The fields run from remoteId at 2 to recommendFlag at 18. A column added to findAllApps in
    // the middle would shift every field after it.
    int column = 2;
    for (QString *field :
         {&app.remoteId, &app.type, &app.url, &app.remark, &app.headPhotoUrl, &app.className, &app.params, &app.sort,
          &app.name, &app.shortcutFlag, &app.code, &app.packageName, &app.platformId, &app.remoteAppInfoGroupId,
          &app.dataOwner, &app.updateTime, &app.recommendFlag})
        row.read(column++, *field);
    return app;
}

} // namespace

void KNAppInfoDao::createTable()
{
    // A table that already exists is altered only if its stored version is 1; a new one is created
    // with the two later columns in place.
    if (tableExists("appinfo")) {
        if (const auto stored = getTableVersion("appinfo"); stored && stored->version == u"1")
            upgradeFromVersion1();
        return;
    }
    db().execute("CREATE TABLE IF NOT EXISTS appinfo_group (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, sort "
                 "TEXT, headPhotoUrl TEXT, headPhoto BLOB, remoteId TEXT, dataOwner TEXT, updateTime TEXT)");
    db().execute("CREATE TABLE IF NOT EXISTS appinfo (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT, url TEXT, "
                 "remark TEXT, headPhotoUrl TEXT, headPhoto BLOB, className TEXT, params TEXT, sort TEXT, name TEXT, "
                 "shortcutFlag TEXT, code TEXT, packageName TEXT, platformId TEXT, remoteId TEXT, remoteAppInfoGroupId "
                 "TEXT, dataOwner TEXT, updateTime TEXT,shortcutTime TEXT,recommendFlag TEXT)");
}

void KNAppInfoDao::upgradeFromVersion1()
{
    // A column's default cannot be bound.
    db().execute("ALTER TABLE appinfo ADD COLUMN shortcutTime TEXT DEFAULT '" + std::to_string(currentTimeMillis()) +
                 "'");
    // Both added columns carry a default so that existing rows get a value. The old rows all share
    // one shortcutTime and therefore sort by id.
    db().execute("ALTER TABLE appinfo ADD COLUMN recommendFlag TEXT DEFAULT '0'");
}

void KNAppInfoDao::createIndexes()
{
    // Serves the lookups by owner and remoteId. It is not unique: one row per application rests on
    // saveApp updating before it inserts.
    db().execute("CREATE INDEX IF NOT EXISTS appinfo_by_remote_id ON appinfo (dataOwner, remoteId)");
}

void KNAppInfoDao::saveGroup(const KNAppInfoGroup &group)
{
    // One list serves both statements because their placeholders come in the same order, with the
    // two key values last.
    const SqlValues values = {group.name,          group.sort,     group.headPhotoUrl,
                              currentTimeMillis(), group.remoteId, getDataOwner()};
    updateOrInsert(
        "UPDATE appinfo_group SET name=?, sort=?, headPhotoUrl=?, updateTime=? WHERE remoteId=? and dataOwner=?",
        "INSERT INTO appinfo_group (name, sort, headPhotoUrl, updateTime, remoteId, dataOwner) VALUES (?, "
        "?, ?, ?, ?, ?)",
        values);
}

void KNAppInfoDao::saveApp(const KNAppInfo &app)
{
    const qint64 now = currentTimeMillis();
    // shortcutFlag and shortcutTime are left out here, so saving an application again does not
    // undo what setShortcut stored.
    SqlValues values = {app.type,      app.url,           app.remark,     app.headPhotoUrl,
                        app.className, app.params,        app.sort,       app.name,
                        app.code,      app.packageName,   app.platformId, app.remoteAppInfoGroupId,
                        now,           app.recommendFlag, app.remoteId,   getDataOwner()};
    const bool updated =
        db().execute("UPDATE appinfo SET type=?, url=?, remark=?, headPhotoUrl=?, className=?, params=?, sort=?, "
                     "name=?, code=?, packageName=?, platformId=?, remoteAppInfoGroupId=?, updateTime=?, "
                     "recommendFlag=? WHERE remoteId=? and dataOwner=?",
                     values);
    // The insert runs only after an update that succeeded and matched nothing. After a failed one,
    // changes() would still describe an earlier statement.
    if (!updated || db().changes() > 0)
        return;
    // The 16 values of the update stay in order and two are appended, matching the 18 placeholders
    // of the insert.
    values.insert(values.end(), {app.shortcutFlag, now});
    db().execute("INSERT INTO appinfo (type, url, remark, headPhotoUrl, className, params, sort, name, code, "
                 "packageName, platformId, remoteAppInfoGroupId, updateTime, recommendFlag, remoteId, dataOwner, "
                 "shortcutFlag, shortcutTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 values);
}

void KNAppInfoDao::saveGroups(const QList<KNAppInfoGroup> &groups)
{
    for (const KNAppInfoGroup &group : groups)
        saveGroup(group);
}

void KNAppInfoDao::saveApps(const QList<KNAppInfo> &apps)
{
    // New applications saved within one millisecond share a shortcutTime; findAllApps then falls
    // back on id, which keeps the order of this list.
    for (const KNAppInfo &app : apps)
        saveApp(app);
}

void KNAppInfoDao::deleteGroups(const QList<KNAppInfoGroup> &groups)
{
    // Only remoteId is taken from the argument. The applications of a deleted group stay in their
    // own table.
    for (const KNAppInfoGroup &group : groups)
        db().execute("DELETE FROM appinfo_group where remoteId=? and dataOwner=?", {group.remoteId, getDataOwner()});
}

void KNAppInfoDao::deleteApps(const QList<KNAppInfo> &apps)
{
    for (const KNAppInfo &app : apps)
        db().execute("DELETE FROM appinfo where remoteId=? and dataOwner=?", {app.remoteId, getDataOwner()});
}

void KNAppInfoDao::setShortcut(const QString &remoteId, const QString &shortcutFlag)
{
    const qint64 now = currentTimeMillis();
    // shortcutTime is a text column, yet it sorts like a number because the millisecond stamps all
    // have 13 digits.
    db().execute("UPDATE appinfo SET shortcutFlag=?, updateTime=?, shortcutTime=? WHERE remoteId=? and dataOwner=?",
                 {shortcutFlag, now, now, remoteId, getDataOwner()});
}

void KNAppInfoDao::updateHeadPhoto(qint64 id, const Image &image)
{
    // An image that gives no PNG data leaves the stored picture untouched. The row is found by its
    // local id, which is unique across owners.
    if (const QByteArray png = storedPicture(image); !png.isEmpty())
        db().execute("UPDATE appinfo SET headPhoto=?, updateTime=? WHERE id=?", {png, currentTimeMillis(), id});
}

QList<KNAppInfoGroup> KNAppInfoDao::findAllGroups()
{
    return db().all("SELECT id, headPhoto, remoteId, name, sort, headPhotoUrl, dataOwner, updateTime FROM "
                    "appinfo_group where dataOwner=? order by sort asc, id",
                    {getDataOwner()}, groupFromRow);
}

QList<KNAppInfo> KNAppInfoDao::findAllApps()
{
    return db().all("SELECT id, headPhoto, remoteId, type, url, remark, headPhotoUrl, className, params, sort, name, "
                    "shortcutFlag, code, packageName, platformId, remoteAppInfoGroupId, dataOwner, updateTime, "
                    "recommendFlag FROM appinfo where dataOwner=? order by shortcutTime asc, id",
                    {getDataOwner()}, appFromRow);
}

QStringList KNAppInfoDao::findAllAppUrls()
{
    // An application without an address yields an empty string, so the list has one entry per row.
    return db().all("SELECT url FROM appinfo WHERE dataOwner=?", {getDataOwner()},
                    [](const SqlRow &row) { return row.text(0).value_or(QString()); });
}
