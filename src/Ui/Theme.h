#pragma once

#include <QColor>
#include <QFont>

/// The colours, fonts and metrics that hold wherever a screen has none of its own.
namespace Theme {

inline constexpr QColor accent{0x1B, 0x8A, 0x4B};
inline constexpr QColor page{0xF2, 0xF3, 0xF5};
inline constexpr QColor row{0xFF, 0xFF, 0xFF};
inline constexpr QColor pressed{0xE6, 0xE8, 0xEB};
inline constexpr QColor hairline{0xE3, 0xE5, 0xE8};
inline constexpr QColor text{0x1B, 0x1D, 0x21};
inline constexpr QColor secondary{0x7A, 0x80, 0x8A};
inline constexpr QColor placeholder{0xA9, 0xAE, 0xB6};
inline constexpr QColor blue{0x1F, 0x8F, 0xE5};
inline constexpr QColor orange{0xF5, 0x9A, 0x23};
inline constexpr QColor red{0xE5, 0x48, 0x4D};
inline constexpr QColor white{0xFF, 0xFF, 0xFF};
inline constexpr QColor black{0, 0, 0};
inline constexpr QColor clear{0, 0, 0, 0};
inline constexpr QColor dimming{0, 0, 0, 102};
inline constexpr QColor hud{0x22, 0x24, 0x28, 248};

inline constexpr int windowWidth = 375;
inline constexpr int windowHeight = 667;
inline constexpr int navigationBarHeight = 64;
inline constexpr int navigationContentHeight = 44;
inline constexpr int tabBarHeight = 49;
inline constexpr int inset = 15;
inline constexpr int rowHeight = 44;
inline constexpr int headRowHeight = 56;
inline constexpr int conversationRowHeight = 68;
inline constexpr int sectionGap = 15;
inline constexpr int headRadius = 6;
inline constexpr int panelRadius = 10;

inline constexpr int titleSize = 17;
inline constexpr int textSize = 16;
inline constexpr int secondarySize = 13;

QFont font(int pixelSize = textSize, bool bold = false);

/// Gives the application its font and palette.
void apply();

/// Off, everything that would move takes its final place at once.
void setAnimated(bool animated);
bool isAnimated();

} // namespace Theme
