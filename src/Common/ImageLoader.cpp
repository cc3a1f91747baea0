#include "Common/ImageLoader.h"

#include "Platform/Http.h"
#include "Platform/MainQueue.h"

void ImageLoader::imageForUrl(const QString &url, Completion completionHandler)
{
    QList<Completion> &waiting = waiting_[url];
    waiting.append(std::move(completionHandler));
    if (waiting.size() > 1)
        return;
    if (const QByteArray *bytes = cache_.object(url))
        return decode(url, *bytes);
    Http::sharedInstance().get(url, [this, url](const HttpReply &reply) { decode(url, reply.body); });
}

void ImageLoader::decode(const QString &url, const QByteArray &bytes)
{
    const auto deliver = [this, url, bytes](const Image &image) {
        // Copied to its exact size: a download leaves a buffer that may be many times as large.
        if (image)
            cache_.insert(url, new QByteArray(bytes.constData(), bytes.size()), bytes.size());
        for (const Completion &completion : waiting_.take(url))
            completion(image, url);
    };
    MainQueue::runInBackground([bytes] { return Image::fromData(bytes); }, deliver);
}
