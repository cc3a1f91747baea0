/*
 * Stores people per identity, with rows found by contactIdentityId together with the owner. Both
 * save methods look the row up first and then choose between insert and update, so a failed lookup
 * writes nothing. The picture bytes travel separately through updateHeadPhoto(), while
 * saveContact() only tracks whether the address has changed. The finders share one column list and
 * one row reader, which must stay in step.
 */
#include "Dao/KNContactDao.h"

#include "Common/Pictures.h"
#include "Common/Time.h"

namespace {

// The column order is a contract with contactFromRow(), which reads by position: a column added in
// the middle shifts the numbers after it. The text ends in "where ", so each user must append a
// condition.
const std::string selectContacts =
    "SELECT id, indexTitle, contactName, contactIdentityId, contactIdentityType, contactRegion, selfIntro, "
    "headPhotoUrl, headPhoto, dataOwner, updateTime, needUpdatePhoto,relation FROM contact where ";

ContactPtr contactFromRow(const SqlRow &row)
{
    auto contact = std::make_shared<KNContact>();
    contact->id = row.integer(0);
    row.read(1, contact->indexTitle);
    row.read(2, contact->contactName);
    row.read(3, contact->contactIdentityId);
    row.read(4, contact->contactIdentityType);
    row.read(5, contact->contactRegion);
    row.read(6, contact->selfIntro);
    row.read(7, contact->headPhotoUrl);
    // Without stored bytes the contact keeps its default picture. The bytes are decoded at
    // screenScale on each read.
    if (const auto png = row.blob(8))
        contact->headPhoto = Image::fromData(*png, Image::screenScale);
    row.read(9, contact->dataOwner);
    row.read(10, contact->updateTime);
    row.read(11, contact->needUpdatePhoto);
    row.read(12, contact->relation);
    return contact;
}

} // namespace

void KNContactDao::createTable()
{
    // A new table already has the relation column, so only an existing table of version "1" goes
    // through the ALTER; adding the column twice would fail. Unlike a drop and rebuild, this keeps
    // the stored people. The version read here is still the old one, since init() writes the new
    // one afterwards.
    if (!tableExists("contact")) {
        db().execute("CREATE TABLE IF NOT EXISTS contact (id INTEGER PRIMARY KEY AUTOINCREMENT, indexTitle TEXT, "
                     "contactName TEXT, selfIntro TEXT, mobile TEXT, contactIdentityId TEXT, contactIdentityType TEXT, "
                     "contactRegion TEXT, headPhotoUrl TEXT, headPhoto BLOB, needUpdatePhoto TEXT, mobPublicFlag TEXT, "
                     "contactType TEXT, dataOwner TEXT, updateTime TEXT,relation TEXT)");
    } else if (const auto stored = getTableVersion("contact"); stored && stored->version == u"1") {
        addRelationColumn();
    }
}

void KNContactDao::addRelationColumn()
{
    // Rows that exist already read as 'default' in the new column.
    db().execute("ALTER TABLE contact ADD COLUMN relation TEXT DEFAULT 'default'");
}

void KNContactDao::createIndexes()
{
    db().execute("CREATE INDEX IF NOT EXISTS contact_by_identity ON contact (dataOwner, contactIdentityId)");
    // Covers the two filters of findContactList() and then its sort by letter. SQLite ends each
    // index entry with the row id, so the tie-break by id comes from the index as well.
    db().execute("CREATE INDEX IF NOT EXISTS contact_by_letter ON contact (dataOwner, contactType, indexTitle)");
}

// The result keeps "no such row" and "lookup failed" apart. The save methods rely on this, because
// inserting after a failure could store a person twice.
SqlLookup<qint64> KNContactDao::findRowId(const QString &contactIdentityId, const QString &owner)
{
    return db().scalar("SELECT id FROM contact where contactIdentityId=? and dataOwner=?", {contactIdentityId, owner});
}

bool KNContactDao::saveContact(const KNContact &contact, const QString &contactType)
{
    // Read once, so that the lookup and the write concern the same identity even if the selection
    // changes in between.
    const QString owner = getDataOwner();
    const auto stored = findRowId(contact.contactIdentityId, owner);
    // Both statements take the same values. In the update, headPhotoUrl still reads as the stored address.
    return stored.ok &&
           db().execute(stored.row
                            ? "UPDATE contact SET indexTitle=?1, contactName=?2, selfIntro=?3, contactIdentityType=?4, "
                              "contactRegion=?5, headPhotoUrl=?6, needUpdatePhoto=iif(ifnull(headPhotoUrl, '')=?6, ?7, "
                              "'1'), contactType=?8, updateTime=?9, relation=?10 WHERE contactIdentityId=?11 and "
                              "dataOwner=?12"
                            : "INSERT INTO contact (indexTitle, contactName, selfIntro, contactIdentityType, "
                              "contactRegion, headPhotoUrl, needUpdatePhoto, contactType, updateTime, relation, "
                              "contactIdentityId, dataOwner) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {contact.indexTitle, contact.contactName, contact.selfIntro, contact.contactIdentityType,
                         contact.contactRegion, contact.headPhotoUrl, contact.needUpdatePhoto, contactType,
                         currentTimeMillis(), contact.relation, contact.contactIdentityId, owner});
}

std::optional<qint64> KNContactDao::saveContactDetail(const KNContact &detail, const QString &contactType)
{
    const QString owner = getDataOwner();
    const auto stored = findRowId(detail.contactIdentityId, owner);
    // There are three outcomes: no row inserts and gives the new id, a found row is updated, and a
    // failed lookup skips both branches and gives nullopt.
    if (stored.noRow()) {
        return db().insert("INSERT INTO contact (contactName, contactIdentityId, selfIntro, contactIdentityType, "
                           "headPhotoUrl, contactType, dataOwner, updateTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           {detail.contactName, detail.contactIdentityId, detail.selfIntro, detail.contactIdentityType,
                            detail.headPhotoUrl, contactType, owner, currentTimeMillis()});
    }
    if (stored.row) {
        db().execute("UPDATE contact SET selfIntro=?, mobile=?, mobPublicFlag=?, updateTime=? WHERE "
                     "contactIdentityId=? and dataOwner=?",
                     {detail.selfIntro, detail.mobile, detail.mobPublicFlag, currentTimeMillis(),
                      detail.contactIdentityId, owner});
    }
    // This id comes from the lookup, so it tells that the person is stored, not that the update
    // succeeded.
    return stored.row;
}

void KNContactDao::updateHeadPhoto(const QString &contactIdentityId, const Image &image)
{
    // An image that yields no bytes leaves the stored picture in place. The update changes nothing
    // for a person without a row, and needUpdatePhoto is not touched here.
    if (const QByteArray png = storedPicture(image); !png.isEmpty()) {
        db().execute("UPDATE contact SET headPhoto=?, updateTime=? WHERE contactIdentityId=? and dataOwner=?",
                     {png, currentTimeMillis(), contactIdentityId, getDataOwner()});
    }
}

ContactPtr KNContactDao::findContact(qint64 id)
{
    // A failed lookup and a missing row both give null.
    return db().first(selectContacts + "id=?", {id}, contactFromRow).row.value_or(nullptr);
}

ContactPtr KNContactDao::findContactByIdentityId(const QString &contactIdentityId)
{
    return db()
        .first(selectContacts + "contactIdentityId=? and dataOwner=?", {contactIdentityId, getDataOwner()},
               contactFromRow)
        .row.value_or(nullptr);
}

QList<ContactPtr> KNContactDao::findContactList()
{
    // Only rows saved with CONTACT_TYPE_0 are listed; people saved through saveOtherContact() stay
    // out.
    return db().all(selectContacts + "dataOwner=? and contactType=? order by indexTitle asc, id",
                    {getDataOwner(), CONTACT_TYPE_0}, contactFromRow);
}

bool KNContactDao::deleteAllContacts()
{
    // Removes the rows of both contact types, but only those of the selected identity. Having
    // nothing to delete still counts as success.
    return db().execute("DELETE FROM contact where dataOwner=?", {getDataOwner()});
}

bool KNContactDao::deleteContact(const QString &contactIdentityId)
{
    return db().execute("DELETE FROM contact where dataOwner=? AND contactIdentityId=?",
                        {getDataOwner(), contactIdentityId});
}
