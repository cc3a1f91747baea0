/*
 * Serves the application list from the store and refreshes that store from the platform when it
 * has aged. A reply is parsed completely into two lists before a transaction replaces the stored
 * groups and apps, so a malformed reply leaves the previous rows in place. The completion reads
 * the store whether or not the reply was usable, so after a failure callers get the older list
 * rather than an error.
 */
#include "Service/KNAppInfoService.h"

#include "Common/Text.h"
#include "Platform/Log.h"
#include "Service/KNLastUpdateInfoService.h"

namespace {

// Gives the stored records whose `remoteId` the fresh list lacks: stored A, B, C against fresh B,
// C, D leaves A. An empty fresh list makes every stored record obsolete.
template <class Record>
QList<Record> obsolete(QList<Record> stored, const QList<Record> &fresh)
{
    QSet<QString> kept;
    for (const Record &record : fresh)
        kept << record.remoteId;
    stored.removeIf([&](const Record &record) { return kept.contains(record.remoteId); });
    return stored;
}

} // namespace

void KNAppInfoService::getAppInfos(bool force, Completion done)
{
    KNLastUpdateInfoService &stamps = KNLastUpdateInfoService::sharedInstance();
    // The group check comes last, so the store is read here only while the stamp is still fresh.
    if (!force && !stamps.isStale(LUI_APP_LAST_UPDATE_TIME, FOUR_HOURS) && !loadAppInfoGroups().isEmpty())
        return done(appendAddApplicationEntry());
    requestAppInfos([this, done = std::move(done)] { done(appendAddApplicationEntry()); });
    // Stamps the asking, not the answer, so a request that fails also starts the four hours.
    stamps.touch(LUI_APP_LAST_UPDATE_TIME);
}

QList<KNAppInfo> KNAppInfoService::appendAddApplicationEntry()
{
    // The extra entry joins the loaded copy and is never saved, so `obsolete` does not meet it
    // among the stored apps.
    return loadStoredAppInfos() << KNAppInfo{.remoteId = KNAppInfo::addEntryId,
                                             .headPhoto = Image::named("app_add"),
                                             .name = "添加应用",
                                             .shortcutFlag = KNAppInfo::shortcutOn};
}

void KNAppInfoService::requestAppInfos(std::function<void()> done)
{
    post(URL_GET_APPS, {{UD_ACCESS_TOKEN, urlEncoded(accessToken())}, {"userid", urlEncoded(getDataOwner())}},
         [this, done = std::move(done)](const HttpReply &reply) {
             onAppInfosResponse(reply);
             done();
         });
}

void KNAppInfoService::onAppInfosResponse(const HttpReply &reply)
{
    const Json json = reply.json();
    Log::write("AppInfos=" + json.dump());
    if (!reply.ok() || !json.isArray())
        return;
    QList<KNAppInfoGroup> groups;
    QList<KNAppInfo> apps;
    for (const Json &element : json.elements()) {
        groups << KNAppInfoGroup::initWithJson(element);
        // Abandons the whole reply. Skipping just this group would make its stored row look
        // obsolete and delete it. The same goes for an app that is no object.
        if (groups.last().remoteId.isEmpty())
            return;
        for (const Json &app : element["appList"].elements()) {
            if (!app.isObject())
                return;
            apps << KNAppInfo::initWithJson(app);
            apps.last().remoteAppInfoGroupId = groups.last().remoteId;
        }
    }
    Transaction transaction(Store::sharedInstance());
    replaceAppInfoGroups(groups);
    replaceAppInfos(apps);
    transaction.commit();
}

void KNAppInfoService::replaceAppInfoGroups(const QList<KNAppInfoGroup> &groups)
{
    appInfoDao.deleteGroups(obsolete(loadAppInfoGroups(), groups));
    appInfoDao.saveGroups(groups);
}

void KNAppInfoService::replaceAppInfos(const QList<KNAppInfo> &apps)
{
    appInfoDao.deleteApps(obsolete(loadStoredAppInfos(), apps));
    appInfoDao.saveApps(apps);
}
