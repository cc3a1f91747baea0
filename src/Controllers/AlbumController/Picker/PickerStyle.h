#pragma once

#include "Platform/Palette.h"

/// The photo picker's own colours: dark translucent bars over a black ground.
namespace PickerStyle {

/// The bars: red 47, green 53, blue 53 at opacity 0.7.
inline constexpr QColor bar{47, 53, 53, 179};
/// The bars' buttons and titles: 213 at opacity 0.7.
inline constexpr QColor tint{213, 213, 213, 179};
/// The send button's title.
inline constexpr QColor ASSET_SUBMIT_COLOR = Palette::pickerGreen;

} // namespace PickerStyle
