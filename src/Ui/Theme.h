#pragma once

#include "Platform/Palette.h"

#include <QFont>

/// The roles of the palette's colours, and the fonts and metrics that hold wherever a screen has none of its own.
namespace Theme {

inline constexpr QColor accent = Palette::green;
inline constexpr QColor page = Palette::page;
inline constexpr QColor row = Palette::white;
inline constexpr QColor pressed = Palette::pressed;
inline constexpr QColor hairline = Palette::hairline;
inline constexpr QColor text = Palette::text;
inline constexpr QColor secondary = Palette::grey;
inline constexpr QColor placeholder = Palette::placeholder;
inline constexpr QColor blue = Palette::blue;
inline constexpr QColor orange = Palette::orange;
inline constexpr QColor red = Palette::red;
inline constexpr QColor white = Palette::white;
inline constexpr QColor black = Palette::black;
inline constexpr QColor clear = Palette::clear;
inline constexpr QColor dimming = Palette::dimming;
inline constexpr QColor focus = Palette::focus;
inline constexpr QColor indicator = Palette::indicator;
inline constexpr QColor shadow = Palette::shadow;
inline constexpr QColor hud = Palette::hud;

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
