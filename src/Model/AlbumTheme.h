#pragma once

#include <QString>

/// The id that stands for a theme which the upload is to create.
inline constexpr QLatin1String NEW_THEME_ID{"0"};

/// One of a class's albums.
struct AlbumTheme {
    QString id;
    QString title;
};
