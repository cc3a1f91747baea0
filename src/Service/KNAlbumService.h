#pragma once

#include "Model/AlbumTarget.h"
#include "Service/KNBaseService.h"

/// Uploads to personal and class albums. It keeps and stores nothing.
class KNAlbumService : public KNBaseService {
public:
    /// Sends the files at `photoUrls`; on success `pageUrl` is the page that shows them. The target goes as it is.
    static void uploadPhotos(const AlbumTarget &target, const QString &descriptions, const QStringList &photoUrls,
                             std::function<void(bool success, const QString &pageUrl)> completion);

    /// The page of an upload's pictures, relative to the base: "msg" with "resultCode" "200". The body alone decides,
    /// whatever the HTTP status. Empty on failure.
    static QString uploadedPage(const PlatformReply &reply);

    /// On success the list starts with the entry for a new theme.
    static void loadAlbumThemes(const QString &orgCode,
                                std::function<void(bool success, const QList<AlbumTheme> &)> completion);
};
