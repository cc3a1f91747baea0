/*
 * Sends form posts and uploads through the shared `Http` object once the needed login state is
 * found stored, and wraps completions so that a reply reaches only the identity that asked. A
 * request that fails a check still completes, as a failure through `Http::failLater`. No state is
 * kept here: the token and the identity are read anew on each call.
 */
#include "Service/KNBaseService.h"

#include "Dao/KNBaseDao.h"
#include "Platform/Defaults.h"
#include "Platform/Files.h"
#include "Platform/Log.h"

#include <QFileInfo>
#include <QMimeDatabase>

QString KNBaseService::getDataOwner()
{
    return KNBaseDao::getDataOwner();
}

QString KNBaseService::accessToken()
{
    return Defaults::textOrEmpty(UD_ACCESS_TOKEN);
}

bool KNBaseService::platformRefusedCertificate()
{
    return Http::sharedInstance().refusedCertificate(URL_OAUTH_TOKEN);
}

void KNBaseService::post(const QString &url, const Form &form, Http::Completion done, Needs needs)
{
    if (!has(needs))
        return Http::failLater(std::move(done));
    Http::sharedInstance().post(url, form,
                                needs == Needs::Nothing ? std::move(done) : forCurrentOwner(std::move(done)));
}

void KNBaseService::upload(const QString &url, const Form &fields, const QStringList &picturePaths,
                           Http::Completion done)
{
    if (!has(Needs::Identity))
        return Http::failLater(std::move(done));
    QList<FormPart> parts;
    for (const auto &[name, value] : fields)
        parts.append({name, value.toUtf8()});
    for (const QString &path : picturePaths) {
        // Pictures are all read into memory before anything is sent, so one unreadable path out of
        // three means that none goes out.
        const auto bytes = Files::read(path);
        if (!bytes) {
            Log::write("cannot read " + path);
            return Http::failLater(std::move(done));
        }
        // `MatchExtension` takes the type from the file name alone: "a.png" gives image/png
        // whatever its bytes are.
        parts.append({"file", *bytes, QFileInfo(path).fileName(),
                      QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name()});
    }
    Http::sharedInstance().upload(url, parts, forCurrentOwner(std::move(done)));
}

QString KNBaseService::resultCodeOf(const HttpReply &reply, const QString &operation, const QStringList &known)
{
    const PlatformReply read = PlatformReply::read(reply);
    if (!read.ok() || !read.hasBody)
        return "0";
    Log::write(operation + '=' + read.body.dump());
    // With "1" and "2" known, a code of "7" gives "0", the same answer as a failed request.
    const QString code = read.resultCode.text();
    return known.contains(code) ? code : "0";
}

bool KNBaseService::has(Needs needs)
{
    // The needs build on each other: an identity id without a token does not satisfy
    // `Needs::Identity`.
    return needs == Needs::Nothing ||
           (!accessToken().isEmpty() && (needs == Needs::Token || !Defaults::textOrEmpty(UD_IDENTITY_ID).isEmpty()));
}

Http::Completion KNBaseService::forCurrentOwner(Http::Completion done)
{
    // The owner is captured when the request is made and compared when the reply arrives.
    // Switching away and back in between lets the reply through.
    return [owner = getDataOwner(), done = std::move(done)](const HttpReply &reply) {
        done(owner == getDataOwner() ? reply : HttpReply());
    };
}
