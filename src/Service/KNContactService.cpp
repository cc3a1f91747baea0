/*
 * Keeps contacts in the store and in a cache of shared records, and fills both from the platform.
 * The list path replaces all rows from one reply and clears the cache; the detail path fills one
 * person's record in place, so holders of the pointer see the new values. Each write to a
 * contact's row also drops its cache entry, so that a later lookup reads the row again. Detail
 * requests for the same person are merged through `asking_`, whose entry is taken out when the
 * reply arrives.
 */
#include "Service/KNContactService.h"

#include "Common/Pictures.h"
#include "Common/Text.h"
#include "Platform/Log.h"
#include "Service/KNLastUpdateInfoService.h"
#include "Service/ListReply.h"

namespace {

// Ties a key of the detail reply to the field it fills. The test for a blank reply and the copying
// both run over this table.
struct Detail {
    const char *key;
    QString KNContact::*field;
};

// A key added here is copied into the contact and also counts as a sign of a usable reply.
constexpr Detail details[] = {
    {"name", &KNContact::contactName},
    {"selfIntro", &KNContact::selfIntro},
    {"imgPath", &KNContact::headPhotoUrl},
    {"mobile", &KNContact::mobile},
    {"mobPublicFlag", &KNContact::mobPublicFlag},
    {"type", &KNContact::contactIdentityType},
};

Json parseAndLog(const char *label, const HttpReply &reply)
{
    const Json json = reply.json();
    if (!reply.body.isEmpty())
        Log::write(label + loggedBody(reply, json));
    return json;
}

} // namespace

void KNContactService::loadContacts(bool force, ListCompletion done)
{
    KNLastUpdateInfoService &stamps = KNLastUpdateInfoService::sharedInstance();
    if (!force && !stamps.isStale(LUI_CONTACT_LAST_UPDATE_TIME, TWELVE_HOURS))
        return loadLocalContacts(done);
    // Stamped before asking, so an unforced call made while the request is out gets the stored
    // list instead of sending another.
    stamps.touch(LUI_CONTACT_LAST_UPDATE_TIME);
    // The result is ignored, because after a failed fetch the stored rows are still the answer.
    // The owner is compared because a reply that comes after a switch arrives as a plain failure,
    // and loading then would answer the earlier identity's caller with rows read after the switch.
    requestContactList([this, owner = getDataOwner(), done = std::move(done)](bool) {
        if (owner == getDataOwner())
            loadLocalContacts(done);
        else
            done(false, {});
    });
}

void KNContactService::loadLocalContacts(const ListCompletion &done)
{
    const QList<ContactPtr> contacts = contactDao.findContactList();
    done(!contacts.isEmpty(), contacts);
}

void KNContactService::requestContactList(std::function<void(bool)> done)
{
    post(URL_GET_CONTACT_LIST, {{UD_ACCESS_TOKEN, urlEncoded(accessToken())}, {"userid", urlEncoded(getDataOwner())}},
         [this, done = std::move(done)](const HttpReply &reply) {
             const Json json = parseAndLog("Contacts=", reply);
             // The tests run from left to right, so `replaceList`, which deletes, is reached only
             // when the others have passed.
             done(reply.ok() && json.isArray() && !namesNothing(json.elements(), "userIdenId") && replaceList(json));
         });
}

bool KNContactService::replaceList(const Json &list)
{
    // Deletion and saving share one transaction, so the old rows go only if the new ones are
    // committed. Clearing the cache before the commit costs no more than reading rows again if it
    // fails.
    Transaction transaction(Store::sharedInstance());
    contactDao.deleteAllContacts();
    for (const Json &element : list.elements())
        contactDao.saveListContact(KNContact::initWithJson(element));
    cache_->clear();
    return transaction.commit();
}

ContactPtr KNContactService::getContact(const QString &identityId)
{
    // A person missing from the store is not cached, so the next call looks again and finds a row
    // stored meanwhile.
    ContactPtr contact = cache_->value(identityId);
    if (!contact && (contact = contactDao.findContactByIdentityId(identityId)))
        cache_->insert(identityId, contact);
    return contact;
}

ContactPtr KNContactService::getContactDetail(const QString &identityId, const QString &contactType, bool refresh,
                                              DetailCompletion done)
{
    const ContactPtr known = getContact(identityId);
    if (known && !refresh) {
        done(true, known);
        return known;
    }
    // The rows of one sender all ask as they are filled; they share the one request under way.
    const QString key = QStringList{getDataOwner(), identityId, contactType}.join('\n');
    // A reference into the hash, so the append below changes the stored list. The first caller
    // makes its size 1 and sends; a second makes it 2 and only waits.
    QList<DetailCompletion> &waiting = asking_[key];
    waiting << std::move(done);
    if (waiting.size() > 1)
        return known;
    const auto received = [=, this](const HttpReply &reply) {
        // Taken out before any completion runs, so one that asks again starts a new request
        // instead of joining a finished one.
        const QList<DetailCompletion> callers = asking_.take(key);
        const Json json = parseAndLog("ContactDetailInfo=", reply);
        // An error object, or one of wrong types, would otherwise blank the person.
        const auto isBlank = [&](const Detail &detail) { return json[detail.key].text().isEmpty(); };
        // One filled key is enough: a reply with just a name is accepted and empties the other
        // five fields.
        if (!reply.ok() || std::ranges::all_of(details, isBlank)) {
            for (const DetailCompletion &each : callers)
                each(false, std::make_shared<KNContact>());
            return;
        }

        // Must come before the loop that overwrites `headPhotoUrl`, after which the two addresses
        // would always be equal.
        if (known && known->headPhotoUrl != json["imgPath"].text())
            known->needUpdatePhoto = CONTACT_FLAG_ON;
        const ContactPtr contact = known ? known : std::make_shared<KNContact>();
        contact->contactIdentityId = identityId;
        for (const Detail &detail : details)
            (*contact).*detail.field = json[detail.key].text();
        // Saving drops the cache entry, so the insert has to follow it.
        contact->id = saveContactDetail(*contact, contactType);
        cache_->insert(identityId, contact);
        for (const DetailCompletion &each : callers)
            each(true, contact);
    };
    post(URL_CONTACT_HOME_PAGE, {{UD_ACCESS_TOKEN, urlEncoded(accessToken())}, {"userIdenId", urlEncoded(identityId)}},
         received);
    return known;
}

void KNContactService::updateHeadPhoto(const QString &identityId, const Image &image)
{
    cache_->remove(identityId);
    contactDao.updateHeadPhoto(identityId, image);
}

void KNContactService::keepHeadPhoto(const ContactPtr &contact, const Image &image)
{
    // This stores the image as given and drops the cache entry. The caller's record lives on
    // through its shared pointer, so it gets the small picture and the cleared flag directly.
    updateHeadPhoto(contact->contactIdentityId, image);
    contact->headPhoto = scaleImageToSize(image, {80, 80});
    contact->needUpdatePhoto = "0";
}

std::optional<qint64> KNContactService::saveContactDetail(const KNContact &detail, const QString &contactType)
{
    cache_->remove(detail.contactIdentityId);
    return contactDao.saveContactDetail(detail, contactType);
}

void KNContactService::removeContact(const QString &identityId)
{
    cache_->remove(identityId);
    contactDao.deleteContact(identityId);
}
