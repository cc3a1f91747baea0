#include "Ui/TextField.h"

#include "Common/Text.h"
#include "Ui/EditMenu.h"

TextField::TextField(QWidget *parent, const QString &placeholder) : QLineEdit(parent)
{
    setFrame(false);
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
}

int TextField::cutTo(int most)
{
    const int count = graphemeCount(text());
    if (count > most) {
        const int cursor = cursorPosition();
        setText(leftGraphemes(text(), most));
        setCursorPosition(std::min(cursor, int(text().size())));
    }
    return std::min(count, most);
}

void TextField::contextMenuEvent(QContextMenuEvent *)
{
    showEditMenu(this, hasSelectedText() && echoMode() == Normal);
}
