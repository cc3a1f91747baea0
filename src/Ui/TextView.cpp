/*
 * Strips a text edit down to plain input and can fit its viewport to whole lines. Once
 * showWholeLines has stored an inset, each resize or font change runs placeViewport again.
 */
#include "Ui/TextView.h"

#include "Ui/EditMenu.h"

#include <QTextBlock>
#include <QtMath>

TextView::TextView(QWidget *parent, const QString &placeholder) : QTextEdit(parent)
{
    setFrameShape(NoFrame);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
}

void TextView::setText(const QString &text)
{
    // The base class's setText would guess at rich text.
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

bool TextView::isComposing() const
{
    return !textCursor().block().layout()->preeditAreaText().isEmpty();
}

int TextView::contentHeight() const
{
    return qCeil(document()->size().height());
}

void TextView::showWholeLines(int sideInset)
{
    wholeLinesInset_ = sideInset;
    // A document margin would shift the lines against the viewport that is fitted to them.
    document()->setDocumentMargin(0);
    placeViewport();
}

void TextView::placeViewport()
{
    // Unset means the mode is off; an inset of 0 still counts as on.
    if (!wholeLinesInset_)
        return;
    // The layout puts each line a whole pixel below the one before.
    const int line = qCeil(QFontMetricsF(font()).height());
    // With height 100 and lines of 23, four lines take 92 and the spare 8 is split into 4 and 4.
    // Below one line's height the margins are 0.
    const int shown = std::max(1, height() / line) * line;
    const int spare = std::max(0, height() - shown);
    setViewportMargins(*wholeLinesInset_, spare / 2, *wholeLinesInset_, spare - spare / 2);
}

void TextView::resizeEvent(QResizeEvent *event)
{
    placeViewport();
    QTextEdit::resizeEvent(event);
}

void TextView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        placeViewport();
    QTextEdit::changeEvent(event);
}

void TextView::contextMenuEvent(QContextMenuEvent *)
{
    showEditMenu(this, textCursor().hasSelection());
}
