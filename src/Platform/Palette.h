#pragma once

#include <QColor>

/// Every colour of the application's look, once. `Theme` gives them their roles on screen; the named
/// images paint with them; a feature's style file names those that are its own.
namespace Palette {

inline constexpr QColor green{0x1B, 0x8A, 0x4B};
inline constexpr QColor blue{0x1F, 0x8F, 0xE5};
inline constexpr QColor orange{0xF5, 0x9A, 0x23};
inline constexpr QColor red{0xE5, 0x48, 0x4D};
inline constexpr QColor purple{0x8B, 0x6C, 0xE0};
inline constexpr QColor teal{0x17, 0xA2, 0xA8};

inline constexpr QColor page{0xF2, 0xF3, 0xF5};
inline constexpr QColor white{0xFF, 0xFF, 0xFF};
inline constexpr QColor pressed{0xE6, 0xE8, 0xEB};
inline constexpr QColor hairline{0xE3, 0xE5, 0xE8};
inline constexpr QColor text{0x1B, 0x1D, 0x21};
inline constexpr QColor grey{0x7A, 0x80, 0x8A};
inline constexpr QColor placeholder{0xA9, 0xAE, 0xB6};
/// Chevrons, empty heads and pictures still to come.
inline constexpr QColor pale{0xC5, 0xC9, 0xD0};
/// The plates of the circle's menus and of a video still to play.
inline constexpr QColor slate{0x3A, 0x3D, 0x44};
/// The recommend bar's ground.
inline constexpr QColor mint{0xF1, 0xF9, 0xF4};
inline constexpr QColor black{0, 0, 0};
inline constexpr QColor clear{0, 0, 0, 0};
inline constexpr QColor dimming{0, 0, 0, 102};
/// Over a button that has the keyboard's focus.
inline constexpr QColor focus{0, 0, 0, 28};
/// A scroll position's bar.
inline constexpr QColor indicator{0, 0, 0, 46};
/// Over the page that a push covers, at its darkest.
inline constexpr QColor shadow{0, 0, 0, 50};
/// Over a photo: a mark not yet set.
inline constexpr QColor shade{0, 0, 0, 64};
inline constexpr QColor hud{0x22, 0x24, 0x28, 248};

/// The photo picker's green: red 9, green 187, blue 7.
inline constexpr QColor pickerGreen{9, 187, 7};
/// The plate of a payment that went through: red 0.12, green 0.73, blue 0.13, to the nearest 255th.
inline constexpr QColor paidGreen{0x1F, 0xBA, 0x21};

} // namespace Palette
