#pragma once

#include "Platform/Palette.h"

/// The circle's own colours.
namespace CircleStyle {

/// Behind the likers and the comments: red 0.95, green 0.95, blue 0.96.
inline constexpr QColor noteColor{242, 242, 245};
/// Behind the feed's cover picture, until it has come.
inline const QColor coverGround = Palette::green.darker(135);

} // namespace CircleStyle
