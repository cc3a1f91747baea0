#include "Platform/Http.h"

#include "Platform/HandOver.h"
#include "Platform/Log.h"
#include "Platform/MainQueue.h"
#include "Platform/Timer.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <QUuid>

namespace {

constexpr int timeoutMillis = 60'000;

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

} // namespace

Http::~Http()
{
    for (QNetworkReply *reply : manager_.findChildren<QNetworkReply *>())
        reply->disconnect(&manager_);
}

void Http::get(const QString &url, Completion done)
{
    send(url, {}, {}, std::move(done));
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

void Http::send(const QString &url, const QByteArray &contentType, const QByteArray &body, Completion done)
{
    QNetworkRequest request{QUrl(url)};
    if (!isWebAddress(url) || !request.url().isValid())
        return failLater(std::move(done));
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply *reply = contentType.isEmpty() ? manager_.get(request) : manager_.post(request, body);
    ++pending_;

    auto *timeout = new Timer(reply);
    const auto restartTimeout = [timeout, reply] { timeout->startOnce(timeoutMillis, [reply] { reply->abort(); }); };
    restartTimeout();
    // Qt may free these on its network thread.
    QObject::connect(reply, &QNetworkReply::uploadProgress, timeout, FreedAnywhere(restartTimeout));
    QObject::connect(reply, &QNetworkReply::downloadProgress, timeout, FreedAnywhere(restartTimeout));
    QObject::connect(reply, &QNetworkReply::finished, &manager_,
                     FreedAnywhere([this, reply, timeout, done = std::move(done)] {
                         timeout->stop();
                         reply->deleteLater();
                         --pending_;
                         done(replyOf(*reply));
                     }));
}
