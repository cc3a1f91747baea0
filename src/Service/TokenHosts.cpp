/*
 * Builds a table from host to permission and answers by looking an address's host up in it. The
 * constructor fills the table through trust(), and mayCarryToken() only reads it.
 * pictureUrlWithToken() builds a fresh table on each call, so it works from the settings and
 * applications as they then stand.
 */
#include "Service/TokenHosts.h"

#include "Common/Codes.h"
#include "Common/Deployment.h"
#include "Common/Text.h"
#include "Dao/KNAppInfoDao.h"
#include "Platform/Defaults.h"
#include "Platform/Http.h"

namespace {

QString hostOf(const QString &address)
{
    // QUrl gives the host in lower case and its encoded form, so differently written addresses of
    // one host share one key.
    return Http::isWebAddress(address) ? QUrl(address).host(QUrl::FullyEncoded) : QString();
}

bool isHttps(const QString &address)
{
    return address.startsWith("https://", Qt::CaseInsensitive);
}

} // namespace

TokenHosts::TokenHosts(const QString &openedPage)
{
    const Deployment &deployment = Deployment::sharedInstance();
    // A school that asked for https gives the token over plain http only to hosts that it names so itself.
    const bool overHttp = !deployment.servesHttps();
    for (const QString *host :
         {&deployment.webHost, &deployment.videoHost, &deployment.orderHost, &deployment.activityHost}) {
        const QString origin = Deployment::origin(*host);
        trust(origin, !isHttps(origin), isHttps(origin));
    }
    for (const QString &host : deployment.tokenHosts.split(',', Qt::SkipEmptyParts))
        trust("http://" + host.trimmed(), true);
    for (const QString &url : KNAppInfoDao::sharedInstance().findAllAppUrls())
        trust(url, overHttp);
    trust(openedPage, overHttp);
    // Whatever was no web address, such as an empty page, was filed under the empty host. Without
    // this, every other such address would find that entry.
    reach_.remove({});
}

void TokenHosts::trust(const QString &address, bool overHttp, bool httpsBySetting)
{
    Reach &reach = reach_[hostOf(address)];
    // Flags are only ever turned on, so neither the order nor the number of calls for a host
    // matters.
    reach.overHttp = reach.overHttp || overHttp;
    reach.httpsBySetting = reach.httpsBySetting || httpsBySetting;
}

bool TokenHosts::mayCarryToken(const QString &address) const
{
    const auto found = reach_.constFind(hostOf(address));
    return found != reach_.constEnd() && (isHttps(address) || (found->overHttp && !found->httpsBySetting));
}

QString pictureUrlWithToken(const QString &url)
{
    if (!TokenHosts().mayCarryToken(url))
        return url;
    return withQueryItem(url, UD_ACCESS_TOKEN, Defaults::textOrEmpty(UD_ACCESS_TOKEN));
}
