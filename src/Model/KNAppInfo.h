#pragma once

#include "Model/KNBaseModel.h"
#include "Platform/Image.h"
#include "Platform/Json.h"

/// One application of the app centre. A `name` and a `url` are enough for the web container.
struct KNAppInfo : KNBaseModel {
    static constexpr QLatin1String shortcutOn{"8501"};
    static constexpr QLatin1String shortcutOff{"0"};
    /// The `remoteId` of the entry that leads to the customisation screen.
    static constexpr QLatin1String addEntryId{"0"};

    QString remoteId;
    QString type;
    QString url;
    QString remark;
    QString headPhotoUrl;
    Image headPhoto = Image::named("appinfo_icon");
    QString className;
    QString params;
    /// Compared as text.
    QString sort;
    QString name;
    QString shortcutFlag;
    QString code;
    QString packageName;
    QString platformId;
    QString remoteAppInfoGroupId;
    QString recommendFlag;

    static KNAppInfo initWithJson(const Json &json);

    /// Whether it stands on the grid. Only the platform sends "8502".
    bool isShortcutApp() const { return shortcutFlag == shortcutOn || shortcutFlag == u"8502"; }
    bool isRecommendedApp() const { return !isShortcutApp() && recommendFlag == u"1"; }
};
