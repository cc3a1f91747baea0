#include "Ui/TextField.h"

#include "Ui/EditMenu.h"

TextField::TextField(QWidget *parent, const QString &placeholder) : QLineEdit(parent)
{
    setFrame(false);
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
}

void TextField::contextMenuEvent(QContextMenuEvent *)
{
    showEditMenu(this, hasSelectedText() && echoMode() == Normal);
}
