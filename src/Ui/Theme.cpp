#include "Ui/Theme.h"

#include <QApplication>
#include <QPalette>

namespace {
bool animationsOn = true;
}

QFont Theme::font(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

void Theme::apply()
{
    QApplication::setFont(font());
    QPalette palette(row, page);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, clear);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, white);
    QApplication::setPalette(palette);
}

void Theme::setAnimated(bool animated)
{
    animationsOn = animated;
}

bool Theme::isAnimated()
{
    return animationsOn;
}
