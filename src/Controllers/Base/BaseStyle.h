#pragma once

#include <QColor>

/// What the base screens draw themselves.
namespace BaseStyle {

/// The section index of a searchable list.
inline const QColor indexColor = QColor::fromRgbF(0.122f, 0.475f, 0.992f);
/// A searchable list's section headers, from the third section on.
inline constexpr int indexHeaderHeight = 15;

} // namespace BaseStyle
