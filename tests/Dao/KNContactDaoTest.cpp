/*
 * Checks how contacts are inserted, updated, listed and upgraded for the identity that owns them.
 * The fixture is itself a TestRoot, so the tests can mix DAO calls with raw SQL on the same file.
 * Contacts are built from JSON by person() and saved through the DAO, and the results are read
 * back either as objects or as joined column values.
 */
#include "Dao/KNContactDao.h"

#include "support/TestRoot.h"

#include <QJsonObject>

namespace {

class ContactTable : public testing::Test, public TestRoot {
protected:
    ContactTable() { selectIdentity("1"); }

    static KNContactDao &dao() { return KNContactDao::sharedInstance(); }
    // The name holds a quote, which would break a statement that had the value pasted into its
    // text.
    static KNContact person(const QString &id, const QString &letter = "A", const QString &url = "old")
    {
        return KNContact::initWithJson(Json(QJsonObject{
            {"userIdenId", id}, {"asc", letter}, {"name", "名'" + id}, {"selfIntro", "介绍"}, {"headImg", url}}));
    }
    static QStringList listedIds()
    {
        QStringList ids;
        for (const ContactPtr &contact : dao().findContactList())
            ids << contact->contactIdentityId;
        return ids;
    }
};

} // namespace

TEST_F(ContactTable, SavingAgainUpdatesAndMarksOnlyAChangedPicture)
{
    dao().saveListContact(person("7"));
    QImage wide(300, 20, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // Needs the row saved above. The picture of 300x20 is stored as 40x40, and saving again with
    // the same address leaves it unmarked.
    dao().updateHeadPhoto("7", Image(wide));
    dao().saveListContact(person("7", "B"));
    const ContactPtr stored = dao().findContactByIdentityId("7");
    EXPECT_EQ(stored->headPhoto.size(), QSizeF(40, 40));
    EXPECT_FALSE(stored->needsHeadPhoto());

    // A new address sets needUpdatePhoto to 1, but the old picture stays in the row until another
    // one replaces it.
    KNContact changed = person("7", "C", "new");
    changed.selfIntro = "新介绍";
    dao().saveListContact(changed);
    EXPECT_EQ(rows("SELECT indexTitle, contactName, selfIntro, headPhotoUrl, needUpdatePhoto, headPhoto FROM contact"),
              QStringList{"C|名'7|新介绍|new|1|BLOB"});
}

TEST_F(ContactTable, ListsTheOwnersMembersByLetterThenByArrival)
{
    // Letters sort by character code: # before A, Z before a. The two under A keep their order of
    // saving, 3 before 2, which sorting by id would reverse.
    for (const auto &[id, letter] : {std::pair{"9", "a"}, {"8", "Z"}, {"3", "A"}, {"2", "A"}, {"5", "#"}})
        dao().saveListContact(person(id, letter));
    // Saved as an other contact, 6 is left out of the list, yet deleteAllContacts below removes it
    // too.
    dao().saveOtherContact(person("6"));
    EXPECT_EQ(listedIds(), (QStringList{"5", "3", "2", "8", "9"}));

    selectIdentity("2");
    EXPECT_EQ(dao().findContactByIdentityId("3"), nullptr);
    // Lookup by row id ignores the owner, unlike the lookup by identity id just above.
    EXPECT_EQ(dao().findContact(1)->contactIdentityId, "9");
    dao().saveListContact(person("3"));
    dao().saveListContact(person("4"));
    selectIdentity("1");
    // Contact 4 belongs to identity 2, so deleting it as identity 1 has no effect.
    dao().deleteContact("4");
    dao().deleteAllContacts();
    EXPECT_EQ(rows("SELECT dataOwner, contactIdentityId FROM contact ORDER BY id"), (QStringList{"2|3", "2|4"}));
}

TEST_F(ContactTable, DetailsKeepAKnownPersonsNameAndKind)
{
    KNContact detail = person("7");
    detail.mobile = "138";
    const auto id = dao().saveContactDetail(detail, CONTACT_TYPE_1);
    const ContactPtr stored = dao().findContact(id.value());
    EXPECT_EQ((QStringList{stored->indexTitle, stored->relation, stored->mobile}), (QStringList{"#", "default", ""}));

    // For a known person the save returns the same row id and takes over the new selfIntro, while
    // the name, picture address and contact type keep their first values.
    detail.contactName = detail.selfIntro = detail.headPhotoUrl = "other";
    EXPECT_EQ(dao().saveContactDetail(detail, CONTACT_TYPE_0), id);
    EXPECT_EQ(rows("SELECT contactName, selfIntro, headPhotoUrl, mobile, contactType FROM contact"),
              QStringList{"名'7|other|old|138|1"});
}

TEST_F(ContactTable, AnOldFileKeepsItsContactsAndGainsRelationAndIndex)
{
    // Builds a version 1 table before the DAO is first used, without relation and without an
    // index. The rows have two owners, and both must be upgraded, whichever identity is selected.
    execute(
        {"CREATE TABLE last_update_info (id INTEGER PRIMARY KEY AUTOINCREMENT, obj_name TEXT NOT NULL, version_no "
         "TEXT NOT NULL, dataOwner TEXT NOT NULL, last_update_time TEXT NOT NULL)",
         "INSERT INTO last_update_info VALUES (1, 'contact', '1', '', '0')",
         "CREATE TABLE contact (id INTEGER PRIMARY KEY AUTOINCREMENT, indexTitle TEXT, contactName TEXT, selfIntro "
         "TEXT, mobile TEXT, contactIdentityId TEXT, contactIdentityType TEXT, contactRegion TEXT, headPhotoUrl "
         "TEXT, headPhoto BLOB, needUpdatePhoto TEXT, mobPublicFlag TEXT, contactType TEXT, dataOwner TEXT, "
         "updateTime TEXT)",
         "INSERT INTO contact (contactIdentityId, contactType, dataOwner) VALUES ('7', '0', '1'), ('8', '0', '2')"});
    EXPECT_EQ(listedIds(), QStringList{"7"});
    // A second start must find version 2 and leave the table alone.
    reopen();
    EXPECT_EQ(listedIds(), QStringList{"7"});
    EXPECT_EQ(rows("SELECT relation FROM contact"), (QStringList{"default", "default"}));
    EXPECT_EQ(rows("SELECT version_no FROM last_update_info WHERE obj_name='contact'"), QStringList{"2"});
    // The plan names the column in its search term only if an index serves the lookup; a full scan
    // would not.
    EXPECT_TRUE(rows("EXPLAIN QUERY PLAN SELECT * FROM contact WHERE contactIdentityId='7' AND dataOwner='1'")
                    .value(0)
                    .contains("contactIdentityId=?"));
}
