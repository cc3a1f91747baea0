#pragma once

#include <QColor>

/// The app centre's own colours and metrics.
namespace AppStyle {

/// The customising screen's group column: red, green and blue 0.89.
inline constexpr QColor groupGround{227, 227, 227};
/// The selected group's bar and title: red 0.07, green 0.45, blue 0.17.
inline constexpr QColor groupMarker{18, 115, 43};
inline constexpr int groupWidth = 104, groupHeight = 50, groupMarkerWidth = 8;

/// The recommend bar's strip and handle: red 0.16, green 0.72, blue 0.41.
inline constexpr QColor recommendStrip{41, 184, 105};
inline constexpr int stripHeight = 5, handleWidth = 104, handleHeight = 22, handleRadius = 8;

} // namespace AppStyle
