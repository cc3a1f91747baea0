#include "Platform/Http.h"

#include "Platform/HandOver.h"
#include "Platform/Log.h"
#include "Platform/MainQueue.h"
#include "Platform/Timer.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <QPointer>
#include <QSslError>
#include <QUuid>
#include <optional>

namespace {

constexpr int timeoutMillis = 60'000;
/// The property of a reply whose server's certificate did not check out.
constexpr char certificateRefused[] = "norvedCertificateRefused";
/// What a paused stream lets pile up before the server is kept waiting, and what it hands over at a time.
constexpr qint64 streamBufferBytes = 256 * 1024, streamChunkBytes = 64 * 1024;

QByteArray quoted(const QString &text)
{
    return '"' + text.toUtf8().replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A") + '"';
}

HttpReply replyOf(QNetworkReply &reply)
{
    // Qt calls a 4xx or 5xx an error too; only its lowest codes mean that the response did not arrive whole.
    const QNetworkReply::NetworkError error = reply.error();
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::NoError || (status >= 400 && error > QNetworkReply::UnknownProxyError))
        return {status, reply.readAll()};
    // Not errorString(): it holds the whole address with its token.
    Log::write("Http", reply.url().host() + reply.url().path() +
                           " failed: " + QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
    return {};
}

/// "bytes 100-199/1000" gives 100 and 1000.
std::pair<qint64, qint64> contentRange(const QByteArray &header)
{
    const QByteArray span = header.trimmed().sliced(std::min<qsizetype>(6, header.trimmed().size()));
    const qsizetype dash = span.indexOf('-'), slash = span.indexOf('/');
    bool startRead = false, totalRead = false;
    const qint64 start = span.left(dash).toLongLong(&startRead), total = span.mid(slash + 1).toLongLong(&totalRead);
    return {startRead ? start : 0, header.startsWith("bytes ") && totalRead && dash > 0 && slash > dash ? total : -1};
}

HttpVersion versionOf(const QNetworkReply &reply)
{
    return {reply.rawHeader("ETag").trimmed(), reply.rawHeader("Last-Modified").trimmed()};
}

/// Whether an entity tag is strong: a weak one begins with "W/".
bool isStrong(const QByteArray &tag)
{
    return tag.startsWith('"');
}

/// The opaque part of an entity tag, weak or strong.
QByteArrayView opaqueTag(const QByteArray &tag)
{
    return QByteArrayView(tag).sliced(tag.startsWith("W/") ? 2 : 0);
}

/// Whether a response with `status` leads on to its Location, as Qt follows one itself.
bool redirects(int status)
{
    return status >= 301 && status <= 308 && status != 304 && status != 306;
}

/// Aborts `reply` once what the current turn of the event loop has queued has run, and then deletes it when
/// `thenDelete`; aborting makes a reply that had not finished finish as usual. Qt starts a request through an event
/// that it queues when the request is made, and an abort before a post to the same host has started could leave that
/// post queued, never sent.
void abortLater(QNetworkReply *reply, bool thenDelete = false)
{
    // Queued again from the next turn, so behind whatever this one queues after it.
    MainQueue::post([reply = QPointer(reply), thenDelete] {
        MainQueue::post([reply, thenDelete] {
            if (!reply)
                return;
            reply->abort();
            if (thenDelete)
                reply->deleteLater();
        });
    });
}

/// Aborts `reply` when `timeout` runs out.
void startTimeout(Timer &timeout, QNetworkReply *reply)
{
    timeout.startOnce(timeoutMillis, [reply] { abortLater(reply); });
}

/// The request that asks the address which `hop`, a redirect, leads to: the hop's own, but for its cookies, which are
/// the jar's for that hop's address alone and which the jar adds anew for the next. None, and a line in the log, where
/// the redirect may not be followed: from https to http, to another scheme, to no address, or once too often.
std::optional<QNetworkRequest> nextHop(const QNetworkReply &hop, int redirectsLeft)
{
    const QUrl from = hop.url(), location = QUrl::fromEncoded(hop.rawHeader("Location"));
    const QUrl target = from.resolved(location);
    const bool web = target.scheme() == u"https" || (target.scheme() == u"http" && from.scheme() == u"http");
    if (hop.error() != QNetworkReply::NoError || !location.isValid() || !web || redirectsLeft == 0) {
        // Neither address with its query, which may hold the token.
        const QString to =
            location.isValid() ? target.scheme() + "://" + target.host() + target.path() : QString("no address");
        Log::write("Http", from.host() + from.path() + " redirects to " + to +
                               (redirectsLeft == 0 ? ", once too often" : ", which is not followed"));
        return std::nullopt;
    }
    QNetworkRequest next = hop.request();
    next.setUrl(target);
    next.setHeader(QNetworkRequest::CookieHeader, {});
    return next;
}

} // namespace

QByteArray HttpVersion::ifRange() const
{
    if (entityTag.isEmpty())
        return lastModified;
    return isStrong(entityTag) ? entityTag : QByteArray();
}

bool HttpVersion::differsFrom(const HttpVersion &other) const
{
    const auto differ = [](QByteArrayView one, QByteArrayView another) {
        return !one.isEmpty() && !another.isEmpty() && one != another;
    };
    if (differ(opaqueTag(entityTag), opaqueTag(other.entityTag)))
        return true;
    // One strong tag names the same bytes, whenever each was last modified.
    const bool sameStrongTag = isStrong(entityTag) && entityTag == other.entityTag;
    return !sameStrongTag && differ(lastModified, other.lastModified);
}

HttpVersion HttpVersion::with(const HttpVersion &other) const
{
    return {entityTag.isEmpty() ? other.entityTag : entityTag,
            lastModified.isEmpty() ? other.lastModified : lastModified};
}

struct Http::Stream {
    HttpStream handler;
    int redirectsLeft;
    /// The reply of the hop now asked; `finished` is its.
    QNetworkReply *reply = nullptr;
    Timer *timeout = nullptr;
    bool began = false, paused = false, finished = false;
};

Http::~Http()
{
    for (QNetworkReply *reply : manager_.findChildren<QNetworkReply *>())
        reply->disconnect(&manager_);
}

Http::RequestId Http::get(const QString &url, Completion done)
{
    return send(url, {}, {}, std::move(done));
}

void Http::post(const QString &url, const Form &form, Completion done)
{
    QByteArrayList fields;
    for (const auto &[name, value] : form)
        fields << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    send(url, "application/x-www-form-urlencoded; charset=utf-8", fields.join('&'), std::move(done));
}

void Http::upload(const QString &url, const QList<FormPart> &parts, Completion done)
{
    const QByteArray boundary = "norved" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray body;
    for (const FormPart &part : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(part.name);
        if (!part.fileName.isEmpty())
            body += "; filename=" + quoted(part.fileName);
        if (!part.contentType.isEmpty())
            body += "\r\nContent-Type: " + part.contentType.toLatin1();
        body += "\r\n\r\n" + part.data + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    send(url, "multipart/form-data; boundary=" + boundary, body, std::move(done));
}

void Http::failLater(Completion done)
{
    MainQueue::post([done = std::move(done)] { done({}); });
}

bool Http::isWebAddress(const QString &url)
{
    return url.startsWith("http://", Qt::CaseInsensitive) || url.startsWith("https://", Qt::CaseInsensitive);
}

QString Http::originOf(const QUrl &url)
{
    return url.scheme() + "://" + url.host() + ':' + QString::number(url.port(url.scheme() == u"https" ? 443 : 80));
}

Timer *Http::watch(QNetworkReply *reply, bool progressRestarts)
{
    auto *timeout = new Timer(reply);
    const auto restartTimeout = [timeout, reply] { startTimeout(*timeout, reply); };
    restartTimeout();
    // Qt may free these connections' functions on its network thread.
    if (progressRestarts) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, timeout, FreedAnywhere(restartTimeout));
        QObject::connect(reply, &QNetworkReply::downloadProgress, timeout, FreedAnywhere(restartTimeout));
    }
    // The check stands as Qt makes it; what it found is worth a line, since the user is told only of a failure.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, FreedAnywhere([reply](const QList<QSslError> &errors) {
                         QStringList found;
                         for (const QSslError &error : errors)
                             found << error.errorString();
                         Log::write("Http",
                                    reply->url().host() + " has no certificate that checks out: " + found.join("; "));
                         reply->setProperty(certificateRefused, true);
                     }));
    return timeout;
}

Http::RequestId Http::send(const QString &url, const QByteArray &contentType, const QByteArray &body, Completion done)
{
    QNetworkRequest request{QUrl(url)};
    if (!isWebAddress(url) || !request.url().isValid()) {
        failLater(std::move(done));
        return 0;
    }
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Qt would lead each hop of a redirect with the cookies that it set on the first: each hop is a reply of our own.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    ++pending_;
    const RequestId id = ++lastRequest_;
    sendHop({id, originOf(request.url()), request.maximumRedirectsAllowed(), std::move(done)}, request,
            contentType.isEmpty() ? std::nullopt : std::optional(body));
    return id;
}

void Http::sendHop(Asked asked, const QNetworkRequest &request, const std::optional<QByteArray> &body)
{
    QNetworkReply *reply = body ? manager_.post(request, *body) : manager_.get(request);
    Timer *timeout = watch(reply);
    open_.insert(asked.id, reply);
    // Qt may free these on its network thread.
    QObject::connect(reply, &QNetworkReply::finished, &manager_,
                     FreedAnywhere([this, reply, timeout, asked = std::move(asked), body] {
                         timeout->stop();
                         reply->deleteLater();
                         // A cancelled request was counted out when it was cancelled, and got no response.
                         if (!open_.remove(asked.id))
                             return asked.done({});
                         const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         if (reply->error() == QNetworkReply::NoError && redirects(status)) {
                             if (std::optional<QNetworkRequest> next = nextHop(*reply, asked.redirectsLeft)) {
                                 // As a browser does: a 307 or 308 asks again as it was asked, any other redirect with
                                 // a GET.
                                 const bool again = body && (status == 307 || status == 308);
                                 if (!again) {
                                     next->setHeader(QNetworkRequest::ContentTypeHeader, {});
                                     next->setHeader(QNetworkRequest::ContentLengthHeader, {});
                                 }
                                 return sendHop({asked.id, asked.origin, asked.redirectsLeft - 1, asked.done}, *next,
                                                again ? body : std::nullopt);
                             }
                             --pending_;
                             noteHowItEnded(asked.origin, *reply);
                             return asked.done({});
                         }
                         --pending_;
                         const HttpReply answer = replyOf(*reply);
                         noteHowItEnded(asked.origin, *reply);
                         asked.done(answer);
                     }));
}

void Http::noteHowItEnded(const QString &askedOrigin, const QNetworkReply &reply)
{
    if (reply.property(certificateRefused).toBool())
        refusedOrigins_.insert(askedOrigin);
    // Qt may end a request that waited behind a refused one so, with no certificate error of its own: that says
    // nothing new of the server.
    else if (reply.error() != QNetworkReply::SslHandshakeFailedError)
        refusedOrigins_.remove(askedOrigin);
}

Http::RequestId Http::stream(const QString &url, const QByteArray &range, HttpStream handler,
                             const HttpVersion &version)
{
    QNetworkRequest request{QUrl(url)};
    if (!isWebAddress(url) || !request.url().isValid()) {
        MainQueue::post([ended = std::move(handler.ended)] { ended(false); });
        return 0;
    }
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    if (const QByteArray ifRange = version.ifRange(); !range.isEmpty() && !ifRange.isEmpty())
        request.setRawHeader("If-Range", ifRange);
    // A reply that Qt has led through a redirect takes in the whole body, whatever read buffer was set on it: each hop
    // is a reply of our own.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const RequestId id = ++lastRequest_;
    streams_.insert(id, std::make_shared<Stream>(Stream{std::move(handler), request.maximumRedirectsAllowed()}));
    openHop(id, request);
    return id;
}

void Http::openHop(RequestId id, const QNetworkRequest &request)
{
    const std::shared_ptr<Stream> stream = streams_.value(id);
    QNetworkReply *reply = manager_.get(request);
    reply->setReadBufferSize(streamBufferBytes);
    stream->reply = reply;
    stream->timeout = watch(reply, false);
    stream->finished = false;
    // Qt goes on taking bytes into its buffer after the reader has paused; a paused stream waits as long as its
    // reader wants.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &manager_, FreedAnywhere([this, id] {
                         if (const auto stream = streams_.value(id); stream && !stream->paused)
                             startTimeout(*stream->timeout, stream->reply);
                     }));
    QObject::connect(reply, &QNetworkReply::readyRead, &manager_, FreedAnywhere([this, id] { readStream(id); }));
    QObject::connect(reply, &QNetworkReply::finished, &manager_, FreedAnywhere([this, id] {
                         if (const auto stream = streams_.value(id)) {
                             stream->finished = true;
                             readStream(id);
                         }
                     }));
}

void Http::followRedirect(RequestId request)
{
    const std::shared_ptr<Stream> stream = streams_.value(request);
    QNetworkReply *hop = stream->reply;
    const std::optional<QNetworkRequest> next = nextHop(*hop, stream->redirectsLeft);
    if (!next)
        return endStream(request, false);
    --stream->redirectsLeft;
    hop->disconnect(&manager_);
    stream->timeout->stop();
    hop->deleteLater();
    // With its range and policy.
    openHop(request, *next);
}

void Http::readStream(RequestId request)
{
    const std::shared_ptr<Stream> stream = streams_.value(request);
    if (!stream || stream->paused)
        return;
    QNetworkReply *reply = stream->reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect's own body is no part of the stream; read away, it cannot fill the buffer and hold its hop.
    if (redirects(status)) {
        reply->skip(reply->bytesAvailable());
        if (stream->finished)
            followRedirect(request);
        return;
    }
    if (!stream->began && status) {
        stream->began = true;
        const auto [offset, total] =
            status == 206 ? contentRange(reply->rawHeader("Content-Range"))
                          : std::pair{qint64(0), reply->header(QNetworkRequest::ContentLengthHeader).isValid()
                                                     ? reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                                                     : qint64(-1)};
        stream->handler.began(status, offset, total, versionOf(*reply));
    }
    // Each hand-over may cancel the stream, or pause it.
    while (streams_.contains(request) && !stream->paused && reply->bytesAvailable() > 0) {
        if (!stream->handler.arrived(reply->read(streamChunkBytes))) {
            stream->paused = true;
            stream->timeout->stop();
        }
    }
    if (streams_.contains(request) && stream->finished && reply->bytesAvailable() == 0)
        endStream(request, reply->error() == QNetworkReply::NoError && (status == 200 || status == 206));
}

void Http::resume(RequestId request)
{
    const std::shared_ptr<Stream> stream = streams_.value(request);
    if (!stream || !stream->paused)
        return;
    stream->paused = false;
    if (!stream->finished)
        startTimeout(*stream->timeout, stream->reply);
    readStream(request);
}

void Http::endStream(RequestId request, bool whole)
{
    const std::shared_ptr<Stream> stream = streams_.take(request);
    stream->timeout->stop();
    stream->reply->deleteLater();
    stream->handler.ended(whole);
}

void Http::cancel(RequestId request)
{
    if (const std::shared_ptr<Stream> stream = streams_.take(request)) {
        stream->reply->disconnect(&manager_);
        const auto ended = stream->handler.ended;
        if (stream->finished)
            MainQueue::post([ended] { ended(false); });
        else
            // Like a request's completion, its end follows the abort.
            QObject::connect(stream->reply, &QNetworkReply::finished, &manager_,
                             FreedAnywhere([ended] { ended(false); }));
        // Nothing waits on the reply any more, so it goes with its abort.
        abortLater(stream->reply, true);
    }
    // Its end, after the abort, completes it.
    if (QNetworkReply *reply = open_.take(request)) {
        --pending_;
        abortLater(reply);
    }
}
