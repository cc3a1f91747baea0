#pragma once

#include "Platform/Image.h"
#include "Platform/Root.h"

#include <QCache>
#include <QHash>
#include <functional>
#include <optional>

/// Downloads pictures and decodes them off the main thread. The bytes of those that decode are kept, up to a bound.
class ImageLoader {
public:
    using Completion = std::function<void(const Image &image, const QString &url)>;
    /// As a completion; `unreadable` says that the download came whole but its bytes make no picture that can be
    /// shown: they are of a format not read here, damaged or too large.
    using Delivery = std::function<void(const Image &image, const QString &url, bool unreadable)>;
    /// Names a request, to cancel it; 0 names none.
    using Ticket = quint64;

    static ImageLoader &sharedLoader() { return Root::shared<ImageLoader>(); }

    /// Completes exactly once, later, on the main thread; with a null image when there is no picture to be had. Each
    /// request that the cache cannot answer downloads on its own, also while another for the address is on its way.
    /// The picture comes at its own size, for one that is kept, as far as the bound on decoding allows.
    Ticket imageForUrl(const QString &url, Completion completionHandler);
    /// As above, with the picture decoded no larger than it needs to be to cover `shown` pixels; an empty `shown`
    /// asks for as much as a few screens hold.
    Ticket imageForUrl(const QString &url, QSize shown, Delivery delivery);
    /// For a picture that is only shown: its download stops, nothing is kept, and it completes with a null image.
    void cancel(Ticket ticket);

private:
    static constexpr qsizetype cacheBytes = 16 * 1024 * 1024;

    struct Request {
        Delivery done;
        quint64 download = 0;
        bool cancelled = false;
    };

    /// `arrived` when the bytes are a whole download's or the cache's.
    /// Without `shown`, at the picture's own size.
    Ticket request(const QString &url, std::optional<QSize> shown, Delivery delivery);
    void decode(Ticket ticket, const QString &url, const QByteArray &bytes, std::optional<QSize> shown, bool arrived);

    QCache<QString, QByteArray> cache_{cacheBytes};
    QHash<Ticket, Request> open_;
    Ticket lastTicket_ = 0;
};
