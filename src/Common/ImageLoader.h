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

    static ImageLoader &sharedLoader() { return Root::shared<ImageLoader>(); }

    /// Completes exactly once, later, on the main thread; with a null image when there is no picture to be had.
    void imageForUrl(const QString &url, Completion completionHandler);

private:
    static constexpr qsizetype cacheBytes = 16 * 1024 * 1024;

    void decode(const QString &url, const QByteArray &bytes);

    QCache<QString, QByteArray> cache_{cacheBytes};
    QHash<QString, QList<Completion>> waiting_;
};
