/*
 * Stores a profile as one row per named value and owner, not as one wide row. The table of items
 * links each stored name to a field, for writing in saveProfile() and for reading in getProfile().
 * saveProfile() replaces only the identity items; the other values are written singly through
 * saveProfileValue(). The picture bytes sit in the row named headPhotoUrl, next to the address.
 */
#include "Dao/KNProfileDao.h"

#include "Common/Pictures.h"
#include "Common/Time.h"

#include <span>

namespace {

struct Item {
    const char *name;
    QString KNProfile::*field;
};

// These names are stored in the database: after a rename, rows under the old name would no longer
// reach their field.
constexpr Item items[] = {
    {"userId", &KNProfile::userId},
    {"name", &KNProfile::name},
    {"identityId", &KNProfile::identityId},
    {"type", &KNProfile::type},
    {"areaCode", &KNProfile::areaCode},
    {"orgId", &KNProfile::orgId},
    {"orgType", &KNProfile::orgType},
    {"orgCode", &KNProfile::orgCode},
    {"orgName", &KNProfile::orgName},
    {"email", &KNProfile::email},
    {"mobile", &KNProfile::mobile},
    {"selfIntro", &KNProfile::selfIntro},
    {"headPhotoUrl", &KNProfile::headPhotoUrl},
    {"mobPublicFlag", &KNProfile::mobPublicFlag},
};
// Takes the first ten entries, userId to email, so the order above matters and a new identity item
// must change the count. headPhotoUrl must stay outside: saveProfile() deletes and inserts its
// rows, which would lose the picture bytes.
constexpr std::span identityItems(items, 10);

constexpr auto insertItem =
    "INSERT INTO profile (profileName, profileValue, dataOwner, updateTime) VALUES (?, ?, ?, ?)";

} // namespace

void KNProfileDao::createTable()
{
    // A changed table version discards the profiles of all identities.
    db().execute("drop table IF EXISTS profile");
    db().execute("CREATE TABLE IF NOT EXISTS profile (id INTEGER PRIMARY KEY AUTOINCREMENT, profileName TEXT, "
                 "profileValue TEXT, headPhoto BLOB, dataOwner TEXT, updateTime TEXT)");
}

bool KNProfileDao::saveProfile(KNProfile &profile)
{
    profile.dataOwner = getDataOwner();
    const qint64 now = currentTimeMillis();
    // db() runs before the transaction opens, so a table that is not ready is prepared outside it.
    // Together, the deletes and inserts replace the ten rows as a unit, and the result of commit()
    // stands for them all.
    Transaction transaction(db());
    for (const Item &item : identityItems) {
        db().execute("delete from profile where profileName=? and dataOwner=?", {item.name, profile.dataOwner});
        db().execute(insertItem, {item.name, profile.*item.field, profile.dataOwner, now});
    }
    return transaction.commit();
}

bool KNProfileDao::saveProfileValue(const QString &name, const QString &value)
{
    // Updating in place keeps the row's headPhoto. A name outside the table of items is accepted
    // too, and getProfile() puts its value into profileValue.
    return updateOrInsert("UPDATE profile SET profileValue=?, updateTime=? WHERE profileName=? and dataOwner=?",
                          "INSERT INTO profile (profileValue, updateTime, profileName, dataOwner) VALUES (?, ?, ?, ?)",
                          {value, currentTimeMillis(), name, getDataOwner()});
}

void KNProfileDao::updateHeadPhoto(const QString &url, const Image &image)
{
    const QByteArray png = storedPicture(image);
    if (png.isEmpty())
        return;
    // Address and bytes change in one statement, so they stay a pair. There is no insert here: the
    // headPhotoUrl row must exist already, for instance from saveProfileValue().
    db().execute(
        "UPDATE profile SET profileValue=?, headPhoto=?, updateTime=? WHERE profileName='headPhotoUrl' and dataOwner=?",
        {url, png, currentTimeMillis(), getDataOwner()});
}

KNProfile KNProfileDao::getProfile()
{
    KNProfile profile;
    const auto readItem = [&](const SqlRow &row) {
        const auto name = row.text(0), value = row.text(1);
        // A row with a NULL value is skipped whole, including its picture.
        if (!name || !value)
            return;
        // Rows come in id order, so the last one wins when several share a name or several names
        // are unknown.
        const auto *item = std::ranges::find_if(items, [&](const Item &known) { return *name == known.name; });
        (item == std::end(items) ? profile.profileValue : profile.*item->field) = *value;
        if (const auto png = row.blob(2); png && *name == u"headPhotoUrl")
            profile.headPhoto = Image::fromData(*png);
    };
    // Without rows, or when the query fails before the first one, the result is a default profile.
    db().forEach("SELECT profileName, profileValue, headPhoto FROM profile where dataOwner=? ORDER BY id",
                 {getDataOwner()}, readItem);
    return profile;
}
