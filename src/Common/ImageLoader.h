#pragma once

#include "Platform/Image.h"
#include "Platform/Root.h"

#include <QCache>
#include <QHash>
#include <functional>

/// Downloads pictures and decodes them off the main thread. The bytes of those that decode are kept, up to a bound.
class ImageLoader {
public:
    using Completion = std::function<void(const Image &image, const QString &url)>;
    /// Names a request, to cancel it; 0 names none.
    using Ticket = quint64;

    static ImageLoader &sharedLoader() { return Root::shared<ImageLoader>(); }

    /// Completes exactly once, later, on the main thread; with a null image when there is no picture to be had. Each
    /// request that the cache cannot answer downloads on its own, also while another for the address is on its way.
    Ticket imageForUrl(const QString &url, Completion completionHandler);
    /// For a picture that is only shown: its download stops, nothing is kept, and it completes with a null image.
    void cancel(Ticket ticket);

private:
    static constexpr qsizetype cacheBytes = 16 * 1024 * 1024;

    struct Request {
        Completion done;
        quint64 download = 0;
        bool cancelled = false;
    };

    void decode(Ticket ticket, const QString &url, const QByteArray &bytes);

    QCache<QString, QByteArray> cache_{cacheBytes};
    QHash<Ticket, Request> open_;
    Ticket lastTicket_ = 0;
};
