#pragma once

#include <QColor>

/// The payment result's own colours.
namespace PayStyle {

/// The message of a payment that went through.
inline const QColor paid = QColor::fromRgbF(0.12f, 0.73f, 0.13f);
/// The message of any other outcome.
inline const QColor unpaid = QColor::fromRgbF(0.98f, 0.6f, 0.17f);
/// The receipt's top line, and the one under the amount.
inline const QColor topLine = QColor::fromRgbF(0.8f, 0.8f, 0.8f), amountLine = QColor::fromRgbF(0.95f, 0.95f, 0.95f);

} // namespace PayStyle
