/*
 * Uploads photos to an album and fetches the themes that a class album can have. Both requests
 * carry the access token and hand their outcome to the caller's completion once the reply has
 * come. Nothing is kept between calls.
 */
#include "Service/KNAlbumService.h"

#include "Common/Text.h"
#include "Platform/Log.h"

void KNAlbumService::uploadPhotos(const AlbumTarget &target, const QString &descriptions, const QStringList &photoUrls,
                                  std::function<void(bool, const QString &)> completion)
{
    // Success is judged by the page alone: a reply with code "200" but an empty "msg" counts as
    // failed too. The relative page is joined to the base address only on success, so a failure
    // passes on an empty string.
    const auto judge = [completion = std::move(completion)](const HttpReply &reply) {
        const QString page = uploadedPage(PlatformReply::read(reply));
        completion(!page.isEmpty(), page.isEmpty() ? QString() : OA_MOBILE_BASE_URL.text() + page);
    };

    Form fields = {{UD_ACCESS_TOKEN, accessToken()}, {"descriptions", descriptions}};
    // A personal album is named by its id alone, a class album also by title and organisation
    // code; the same test picks the endpoint below, so fields and address must change together.
    if (target.isPersonal()) {
        fields.append({"psPersonAlbumDomain.id", target.id});
    } else {
        fields.append({"psClassAlbumDomain.id", target.id});
        fields.append({"psClassAlbumDomain.name", target.title});
        fields.append({"psClassAlbumDomain.orgcode", target.orgCode});
    }
    const Endpoint &endpoint = target.isPersonal() ? URL_PS_PERSON_PHOTO_SAVE : URL_OA_CLASS_PHOTO_SAVE;
    upload(withQueryItem(endpoint, UD_ACCESS_TOKEN, accessToken()), fields, photoUrls, judge);
}

QString KNAlbumService::uploadedPage(const PlatformReply &reply)
{
    return reply.resultCodeIs(u"200") ? reply.msg.text() : QString();
}

void KNAlbumService::loadAlbumThemes(const QString &orgCode,
                                     std::function<void(bool, const QList<AlbumTheme> &)> completion)
{
    post(URL_OA_CLASS_ALBUM_SELECT, {{UD_ACCESS_TOKEN, urlEncoded(accessToken())}, {"orgCode", urlEncoded(orgCode)}},
         [completion = std::move(completion)](const HttpReply &reply) {
             const Json json = reply.json();
             Log::write("KNAlbumServiceloadAlbumsThemeFromRemote=" + json.dump());
             // An object in place of the list reports an error.
             if (!reply.ok() || json.isObject())
                 return completion(false, {});
             // Put in before the server's themes, so an empty list still succeeds with this one
             // entry.
             QList<AlbumTheme> themes = {{NEW_THEME_ID, "新主题"}};
             for (const Json &theme : json.elements())
                 themes.append({theme["id"].text(), theme["name"].text()});
             completion(true, themes);
         });
}
