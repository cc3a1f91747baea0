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
    for (const QString *host :
         {&deployment.webHost, &deployment.videoHost, &deployment.orderHost, &deployment.activityHost}) {
        const QString origin = Deployment::origin(*host);
        trust(origin, isHttps(origin));
    }
    for (const QString &host : deployment.tokenHosts.split(',', Qt::SkipEmptyParts))
        trust("http://" + host.trimmed());
    for (const QString &url : KNAppInfoDao::sharedInstance().findAllAppUrls())
        trust(url);
    trust(openedPage);
    httpsOnly_.remove({});
}

void TokenHosts::trust(const QString &address, bool httpsOnly)
{
    // A setting that asks for https is not undone by an application's address.
    const QString host = hostOf(address);
    httpsOnly_[host] = httpsOnly_.value(host) || httpsOnly;
}

bool TokenHosts::mayCarryToken(const QString &address) const
{
    const auto found = httpsOnly_.constFind(hostOf(address));
    return found != httpsOnly_.constEnd() && (!found.value() || isHttps(address));
}

QString pictureUrlWithToken(const QString &url)
{
    if (!TokenHosts().mayCarryToken(url))
        return url;
    return withQueryItem(url, UD_ACCESS_TOKEN, Defaults::textOrEmpty(UD_ACCESS_TOKEN));
}
