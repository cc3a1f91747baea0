/*
 * Fetches pictures by address, decodes them in the background and hands them to the caller's
 * completion. A request stays in `open_` under its ticket until its delivery takes it out, and a
 * cancelled one is still delivered, with an empty image. The cache keeps the encoded bytes, so a
 * cached picture is decoded again for the size asked.
 */
#include "Common/ImageLoader.h"

#include "Platform/Http.h"
#include "Platform/ImageDecoder.h"
#include "Platform/MainQueue.h"

ImageLoader::Ticket ImageLoader::imageForUrl(const QString &url, Completion completionHandler)
{
    return request(
        url, std::nullopt,
        [done = std::move(completionHandler)](const Image &image, const QString &from, bool) { done(image, from); });
}

ImageLoader::Ticket ImageLoader::imageForUrl(const QString &url, QSize shown, Delivery delivery)
{
    return request(url, shown, std::move(delivery));
}

ImageLoader::Ticket ImageLoader::request(const QString &url, std::optional<QSize> shown, Delivery delivery)
{
    const Ticket ticket = ++lastTicket_;
    open_.insert(ticket, {std::move(delivery)});
    if (const QByteArray *bytes = cache_.object(url)) {
        decode(ticket, url, *bytes, shown, true);
        return ticket;
    }
    const Http::RequestId download =
        Http::sharedInstance().get(url, [this, ticket, url, shown](const HttpReply &reply) {
            decode(ticket, url, reply.body, shown, reply.ok() && !reply.body.isEmpty());
        });
    // Looked up again, since a request that has already been delivered is no longer there.
    if (const auto request = open_.find(ticket); request != open_.end())
        request->download = download;
    return ticket;
}

void ImageLoader::cancel(Ticket ticket)
{
    const auto request = open_.find(ticket);
    if (request == open_.end() || request->cancelled)
        return;
    // Set before the download is cancelled, because decode() reads it when the completion arrives.
    request->cancelled = true;
    // Its completion brings the request back here, empty.
    Http::sharedInstance().cancel(std::exchange(request->download, 0));
}

void ImageLoader::decode(Ticket ticket, const QString &url, const QByteArray &bytes, std::optional<QSize> shown,
                         bool arrived)
{
    const auto deliver = [this, ticket, url, bytes, arrived](const Image &image) {
        // Taken out before the completion runs, so a cancel() from inside it finds nothing to do.
        const Request request = open_.take(ticket);
        if (request.cancelled)
            return request.done({}, url, false);
        // Copied to its exact size: a download leaves a buffer that may be many times as large.
        if (image)
            cache_.insert(url, new QByteArray(bytes.constData(), bytes.size()), bytes.size());
        // True only for bytes that arrived but could not be decoded; a failed download gives
        // false.
        request.done(image, url, arrived && !image);
    };
    // The download is over, so a later cancel() must not name it.
    open_[ticket].download = 0;
    // Saves decoding a picture that nobody wants; a cancel() during decoding is caught in
    // `deliver`.
    if (open_[ticket].cancelled)
        return deliver({});
    MainQueue::runInBackground(
        [bytes, shown] {
            return Image(shown ? ImageDecoder::decode(bytes, *shown) : ImageDecoder::decodeWhole(bytes));
        },
        deliver);
}
