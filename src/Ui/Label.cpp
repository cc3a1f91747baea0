/*
 * Breaks, measures and paints plain text with its own line height instead of leaving it to QLabel.
 * One line breaker serves both measuring and painting, so that the size a label asks for agrees
 * with the lines it draws. Painting lays the text out again only when something has changed, and
 * shortens the last line when the text runs on.
 */
#include "Ui/Label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace {

/// Breaks `text` into at most `mostLines` lines, and gives the width of the widest.
int breakLines(QTextLayout &layout, QString text, const QFont &font, int width, int mostLines)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font);
    // QTextLayout handles a single paragraph and breaks at a line separator, not at a newline.
    layout.setText(text.remove('\r').replace('\n', QChar::LineSeparator));
    double widest = 0;
    layout.beginLayout();
    while (layout.lineCount() < mostLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return qCeil(widest);
}

} // namespace

Label::Label(QWidget *parent, const QString &text, int pixelSize, const QColor &color) : QLabel(parent), color_(color)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFont(Theme::font(pixelSize));
    setText(text);
    layout_.setCacheEnabled(true);
}

void Label::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void Label::setMaximumLines(int lines)
{
    maximumLines_ = lines;
    // layOut compares only text, size and font, so the size is made invalid here to force a new
    // layout. setLineHeight comes through this method for the same reason.
    laidOutSize_ = {};
    updateGeometry();
    update();
}

void Label::setLineHeight(int height)
{
    lineHeight_ = height;
    setMaximumLines(maximumLines_);
}

int Label::lineHeightOf(const QFont &font)
{
    // 16 pixels give 21.6, so 22. The font needs a pixel size, since Qt returns -1 for one set in
    // points.
    return qCeil(font.pixelSize() * 1.35);
}

QSize Label::measure(const QString &text, const QFont &font, int width, int lineHeight)
{
    QTextLayout layout;
    const int widest = breakLines(layout, text, font, width, INT_MAX);
    return {std::min(widest, width), layout.lineCount() * (lineHeight ? lineHeight : lineHeightOf(font))};
}

QSize Label::sizeHint() const
{
    int width = 0;
    if (maximumLines_ == 1) {
        // As wide as the line breaker needs it, which makes room for the last glyph where it reaches past its
        // advance, as a Latin "x" does.
        const QFontMetricsF metrics(font());
        const double overhang = text().isEmpty() ? 0 : std::max(0.0, -metrics.rightBearing(text().back()));
        width = qCeil(metrics.horizontalAdvance(text()) + overhang);
    } else {
        width = measure(text(), font(), Theme::windowWidth).width();
    }
    return {width, heightForWidth(width)};
}

int Label::heightForWidth(int width) const
{
    if (maximumLines_ == 1)
        return lineHeight();
    const int needed = measure(text(), font(), width, lineHeight()).height();
    return maximumLines_ ? std::min(needed, maximumLines_ * lineHeight()) : needed;
}

void Label::layOut()
{
    if (laidOutText_ == text() && laidOutSize_ == size() && layout_.font() == font())
        return;
    laidOutText_ = text();
    laidOutSize_ = size();
    // A height of 50 with lines of 21 shows 2. A label lower than one line still gets 1, so lineAt
    // below has a line to return.
    const int lines = std::clamp(height() / lineHeight(), 1, maximumLines_ ? maximumLines_ : INT_MAX);
    breakLines(layout_, text(), font(), width(), lines);
    const QTextLine last = layout_.lineAt(layout_.lineCount() - 1);
    const QString whole = layout_.text();
    if (last.textStart() + last.textLength() >= whole.size())
        return;
    // No line holds more characters than it has pixels.
    const QString rest = whole.mid(last.textStart(), width()).replace(QChar::LineSeparator, ' ');
    // The rest, with its breaks turned into spaces, becomes one elided line after those that
    // fitted. laidOutText_ keeps the full text for the next comparison, as layout_ now holds the
    // shortened one.
    const QString cut = QFontMetricsF(font()).elidedText(rest, Qt::ElideRight, width());
    breakLines(layout_, whole.first(last.textStart()) + cut, font(), width(), lines);
}

void Label::paintEvent(QPaintEvent *event)
{
    if (text().isEmpty())
        return;
    layOut();
    QPainter painter(this);
    painter.setPen(color_);
    const int step = lineHeight();
    // Negative when the text is taller than the label; centred text then overflows above and below
    // alike.
    const double spare = height() - layout_.lineCount() * step;
    const double top = alignment() & Qt::AlignTop ? 0 : alignment() & Qt::AlignBottom ? spare : spare / 2;
    const double share = alignment() & Qt::AlignHCenter ? 0.5 : alignment() & Qt::AlignRight ? 1 : 0;
    // A Chinese character's middle lies 0.38 em above the baseline.
    const double baseline = step / 2.0 + font().pixelSize() * 0.38;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const double y = top + i * step;
        // A line is skipped only when it is more than a line height away from the area, since
        // glyphs can reach out of their line.
        if (y + 2 * step < event->rect().top() || y - step > event->rect().bottom())
            continue;
        const QTextLine line = layout_.lineAt(i);
        line.draw(&painter,
                  QPointF(qFloor((width() - line.naturalTextWidth()) * share), qRound(y + baseline) - line.ascent()));
    }
}
