#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNContact.h"

/// The people that each identity knows, one row a person. `mobile`, `mobPublicFlag` and `contactType` are written
/// but never read back.
class KNContactDao : public KNBaseDao, public Shared<KNContactDao> {
public:
    KNContactDao() : KNBaseDao("contact", "2") {}

    bool saveListContact(const KNContact &contact) { return saveContact(contact, CONTACT_TYPE_0); }
    /// For a person who is no contact of the user's; the service keeps those in memory for now.
    bool saveOtherContact(const KNContact &contact) { return saveContact(contact, CONTACT_TYPE_1); }
    /// Inserts or updates by identity id. A changed picture address marks the stored picture as out of date.
    bool saveContact(const KNContact &contact, const QString &contactType);
    /// Gives the row id. Of a known person only the introduction, the number and its flag are replaced.
    std::optional<qint64> saveContactDetail(const KNContact &detail, const QString &contactType);
    void updateHeadPhoto(const QString &contactIdentityId, const Image &image);

    /// Of any owner. These two give null when there is no such row.
    ContactPtr findContact(qint64 id);
    ContactPtr findContactByIdentityId(const QString &contactIdentityId);
    /// The members of the list, by index letter.
    QList<ContactPtr> findContactList();

    bool deleteAllContacts();
    bool deleteContact(const QString &contactIdentityId);

protected:
    void createTable() override;
    void createIndexes() override;

private:
    void addRelationColumn();
    SqlLookup<qint64> findRowId(const QString &contactIdentityId, const QString &owner);
};
