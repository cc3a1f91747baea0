#pragma once

#include "Model/AlbumTarget.h"
#include "Service/KNBaseService.h"

/// Uploads to personal and class albums. It keeps and stores nothing.
class KNAlbumService : public KNBaseService {
public:
    /// Sends the files at `photoUrls`; on success `pageUrl` is the page that shows them. The target goes as it is.
    static void uploadPhotos(const AlbumTarget &target, const QString &descriptions, const QStringList &photoUrls,
                             std::function<void(bool success, const QString &pageUrl)> completion);

    /// On success the list starts with the entry for a new theme.
    static void loadAlbumThemes(const QString &orgCode,
                                std::function<void(bool success, const QList<AlbumTheme> &)> completion);
};
