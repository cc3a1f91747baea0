#include "Service/KNBaseService.h"

#include "Dao/KNBaseDao.h"
#include "Platform/Defaults.h"

QString KNBaseService::getDataOwner()
{
    return KNBaseDao::getDataOwner();
}

QString KNBaseService::accessToken()
{
    return Defaults::textOrEmpty(UD_ACCESS_TOKEN);
}

void KNBaseService::post(const QString &url, const Form &form, Http::Completion done, Needs needs)
{
    if (!has(needs))
        return Http::failLater(std::move(done));
    Http::sharedInstance().post(url, form,
                                needs == Needs::Nothing ? std::move(done) : forCurrentOwner(std::move(done)));
}

void KNBaseService::upload(const QString &url, const QList<FormPart> &parts, Http::Completion done)
{
    if (!has(Needs::Identity))
        return Http::failLater(std::move(done));
    Http::sharedInstance().upload(url, parts, forCurrentOwner(std::move(done)));
}

bool KNBaseService::has(Needs needs)
{
    return needs == Needs::Nothing ||
           (!accessToken().isEmpty() && (needs == Needs::Token || !Defaults::textOrEmpty(UD_IDENTITY_ID).isEmpty()));
}

Http::Completion KNBaseService::forCurrentOwner(Http::Completion done)
{
    return [owner = getDataOwner(), done = std::move(done)](const HttpReply &reply) {
        done(owner == getDataOwner() ? reply : HttpReply());
    };
}
