/*
 * Fetches an account's identities and tells the platform which one is chosen. Both requests need
 * only a token, since no identity may be stored yet, and each hands its reply to a parser whose
 * result goes straight to the caller. A successful selection writes the identity's id and type to
 * the user defaults and then saves the profile; requests that need an identity look for that id.
 */
#include "Service/KNIdentityService.h"

#include "Platform/Defaults.h"
#include "Platform/Log.h"
#include "Service/KNProfileService.h"

void KNIdentityService::getShortIdentityList(const QString &userName, const QString &token,
                                             std::function<void(const std::optional<Identities> &)> done)
{
    const auto parse = [done = std::move(done)](const HttpReply &reply) { done(parseIdentityList(reply)); };
    // `Needs::Token` tests the stored token, not the `token` argument, so one must be stored
    // before this call.
    post(URL_GET_SHORT_IDENTITY_LIST, {{"userName", userName}, {UD_ACCESS_TOKEN, token}}, parse, Needs::Token);
}

void KNIdentityService::selectIdentity(const QString &identityId, std::function<void(bool)> done)
{
    // No escaping keeps a segment of dots from being resolved against the path.
    if (identityId == u"." || identityId == u"..")
        return Http::failLater([done](const HttpReply &) { done(false); });
    // The id must stay a single path segment, so "a/b" is sent as a%2Fb.
    const QString url = URL_SELECT_IDENTITY.text() + QUrl::toPercentEncoding(identityId);
    const auto parse = [done = std::move(done)](const HttpReply &reply) { done(parseIdentityInfo(reply)); };
    post(url, {{UD_ACCESS_TOKEN, accessToken()}}, parse, Needs::Token);
}

std::optional<KNIdentityService::Identities> KNIdentityService::parseIdentityList(const HttpReply &reply)
{
    // A failed request or an empty body gives no value, while an answer without usable entries
    // gives an empty `Identities`, so callers can tell the two apart.
    if (!reply.ok() || reply.body.isEmpty())
        return {};
    const Json json = reply.json();
    Log::write("Identities=" + json.dump());
    Identities identities;
    for (const Json &element : json.elements()) {
        const KNIdentityInfo identity = KNIdentityInfo::initWithJson(element);
        // A registered user only raises the flag, even when the entry has an id. Other entries
        // without an id are dropped, as there would be nothing to select them by.
        if (identity.identityType == IDENTITY_TYPE_REGISTERED_USER)
            identities.hasRegisteredUser = true;
        else if (!identity.identityId.isEmpty())
            identities.selectable << identity;
    }
    return identities;
}

bool KNIdentityService::parseIdentityInfo(const HttpReply &reply)
{
    if (!reply.ok())
        return false;
    const Json json = reply.json();
    KNProfile profile{.userId = json["id"].text(),
                      .name = json["name"].text(),
                      .identityId = json["identityId"].text(),
                      .type = json["type"].text(),
                      .areaCode = json["areaCode"].text(),
                      .orgId = json["orgId"].text(),
                      .orgType = json["orgType"].text(),
                      .orgCode = json["orgCode"].text(),
                      .orgName = json["orgName"].text(),
                      .email = json["email"].text()};
    // The account's user id is all that a password reset asks for.
    Log::write("IdentityInfo=" + json.dumpMasking("id"));
    // Checked before anything is written, so a reply without an identity leaves the previous
    // selection as it was.
    if (profile.identityId.isEmpty())
        return false;
    // Once this id changes, replies still due to the earlier identity reach their callers as
    // failures through `forCurrentOwner`.
    Defaults::setText(UD_IDENTITY_ID, profile.identityId);
    Defaults::setText(UD_IDENTITY_TYPE, profile.type);
    KNProfileService::sharedInstance().saveProfile(profile);
    return true;
}
