/*
 * Adds a limit on length, an edit menu and its own handling of Return to a line edit.
 */
#include "Ui/TextField.h"

#include "Common/Text.h"
#include "Ui/EditMenu.h"

#include <QKeyEvent>

TextField::TextField(QWidget *parent, const QString &placeholder) : QLineEdit(parent)
{
    setFrame(false);
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
}

int TextField::cutTo(int most)
{
    // Counts graphemes, so a cut never splits one. With `most` 10, a text of 12 is cut and gives
    // 10, one of 7 stays untouched and gives 7.
    const int count = graphemeCount(text());
    if (count > most) {
        const int cursor = cursorPosition();
        setText(leftGraphemes(text(), most));
        // setText moves the cursor to the end.
        setCursorPosition(std::min(cursor, int(text().size())));
    }
    return std::min(count, most);
}

void TextField::contextMenuEvent(QContextMenuEvent *)
{
    showEditMenu(this, hasSelectedText() && echoMode() == Normal);
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    // Passed on, Return would also press the button of an alert that it has just opened.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}
