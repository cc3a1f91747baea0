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

void TextView::contextMenuEvent(QContextMenuEvent *)
{
    showEditMenu(this, textCursor().hasSelection());
}
