#pragma once

#include <QColor>

/// The colours that the shared views start with, until their screen gives them others.
namespace ViewStyle {

/// Grey level 1/3.
inline constexpr QColor darkGray{85, 85, 85};
inline constexpr QColor yellow{255, 255, 0};

} // namespace ViewStyle
