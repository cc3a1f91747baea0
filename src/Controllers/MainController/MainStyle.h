#pragma once

#include <QColor>

/// The tab bar's own colour.
namespace MainStyle {

/// The selected tab's title.
inline const QColor tabTint = QColor::fromRgbF(0, 0.39f, 0);

} // namespace MainStyle
