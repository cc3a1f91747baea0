#pragma once

#include "Platform/Guarded.h"
#include "Ui/PopMenu.h"

/// The menu of a text field or a text view, in place of the desktop's.
template <class Editor>
void showEditMenu(Editor *editor, bool canCopy)
{
    QList<PopMenu::Item> items;
    const auto add = [&](const char *title, auto edit) {
        items.append({title, guarded(editor, [=] { (editor->*edit)(); })});
    };
    if (canCopy) {
        add("剪切", &Editor::cut);
        add("复制", &Editor::copy);
    }
    add("粘贴", &Editor::paste);
    add("全选", &Editor::selectAll);
    PopMenu::show(editor, items, Qt::Horizontal);
}
