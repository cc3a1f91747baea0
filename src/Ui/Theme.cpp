/*
 * Gives the whole application one style, font and palette, and holds the switch that turns
 * animations on or off.
 */
#include "Ui/Theme.h"

#include <QApplication>
#include <QCommonStyle>
#include <QPalette>

namespace {

// One flag for the whole process; Transition::begin reads it before it starts.
bool animationsOn = true;

/// The same on every desktop. Only the text fields ask it anything.
class Style : public QCommonStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        return hint == SH_LineEdit_PasswordCharacter ? u'•' : QCommonStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

QFont Theme::font(int pixelSize, bool bold)
{
    QFont font;
    // Characters that the first family lacks, such as emoji, can come from the second.
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

void Theme::apply()
{
    QApplication::setStyle(new Style);
    QApplication::setFont(font());
    // Qt derives the remaining roles from these two, button and window; the calls below replace
    // those that matter here.
    QPalette palette(row, page);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    // Text inputs fill themselves with Base, so a clear one lets their background show through.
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
