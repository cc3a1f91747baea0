#pragma once

#include "Model/AlbumTheme.h"

/// Where an upload goes.
struct AlbumTarget {
    /// "0" for the user's personal album, otherwise a class's code.
    QString orgCode;
    /// The album or theme; empty for none.
    QString id;
    QString title;

    bool isPersonal() const { return orgCode == u"0"; }
    bool isNewTheme() const { return id == NEW_THEME_ID; }
};
