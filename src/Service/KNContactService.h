#pragma once

#include "Dao/KNContactDao.h"
#include "Service/KNBaseService.h"
#include "Service/OwnerCache.h"

/// Keeps the contact list in step with the platform, and looks single people up.
class KNContactService : public KNBaseService, public Shared<KNContactService> {
public:
    using ListCompletion = std::function<void(bool hasRows, const QList<ContactPtr> &contacts)>;
    /// The contact is never null: a failure gives a blank one.
    using DetailCompletion = std::function<void(bool ok, const ContactPtr &contact)>;

    /// Completes with the stored list: at once, or after a fetch when `force` is set or the last is twelve hours old.
    void loadContacts(bool force, ListCompletion done);
    void loadLocalContacts(const ListCompletion &done);
    /// Replaces all of the identity's rows, or on a failure none.
    void requestContactList(std::function<void(bool ok)> done);

    /// Null for an unknown person. Never sends a request.
    ContactPtr getContact(const QString &identityId);
    ContactPtr findContact(qint64 rowId) { return contactDao.findContact(rowId); }
    /// Gives what `getContact` gives. Completes at once for a known person unless `refresh` is set; otherwise the
    /// reply fills that same record, or a new one that is stored as `contactType`. Asking again while a request for
    /// that person is out waits for its reply.
    ContactPtr getContactDetail(const QString &identityId, const QString &contactType, bool refresh,
                                DetailCompletion done);

    void updateHeadPhoto(const QString &identityId, const Image &image);
    /// Stores a picture fetched for a shown contact, and gives the contact a copy at the size of a row, so that it is
    /// neither fetched nor written again each time its row scrolls into view.
    void keepHeadPhoto(const ContactPtr &contact, const Image &image);
    std::optional<qint64> saveContactDetail(const KNContact &detail, const QString &contactType);
    /// Forgets the person locally; the platform is not told.
    void removeContact(const QString &identityId);

private:
    bool replaceList(const Json &list);

    KNContactDao &contactDao = KNContactDao::sharedInstance();
    /// By identity id.
    OwnerCache<QString, ContactPtr> cache_;
    /// The completions of a detail request under way, by owner, identity id and kind.
    QHash<QString, QList<DetailCompletion>> asking_;
};
