#pragma once

#include <QHash>
#include <QString>

/// A picture that a web app can ask for by its code.
struct WebButtonIcon {
    QString title;
    QString imageName;
    /// The picture meant for a selected item; a foot item shows `imageName` whether selected or not.
    QString selectedImageName;
};

/// For the buttons of the navigation bar.
const QHash<QString, WebButtonIcon> &barItemIconDefine();
/// For the items of the foot bar.
const QHash<QString, WebButtonIcon> &tabBarItemIconDefine();
