/*
 * Keeps a form's rows as ready-made cells in `sections_`, from which the table's questions about
 * counts, heights and taps are answered. The other add functions build their cell and end in the
 * `addRow()` that takes a cell, which appends to the last section. Widths are taken from the
 * screen as each row is added.
 */
#include "Ui/FormScreen.h"

void FormScreen::didSelectRow(IndexPath path)
{
    // The action is copied, so it outlives a change to the rows that it makes itself.
    if (const Action action = rowAt(path).action)
        action();
}

int FormScreen::heightForHeader(int section)
{
    // Also true of a section without rows, so neither that nor a fully hidden one leaves a gap or
    // a title.
    if (std::ranges::all_of(sections_[section].rows, &Row::hidden))
        return 0;
    return sections_[section].title.isEmpty() ? Theme::sectionGap : 38;
}

void FormScreen::addSection(const QString &title)
{
    sections_.append({title});
}

TableCell *FormScreen::addRow(TableCell *cell, int height, Action action)
{
    if (sections_.isEmpty())
        addSection();
    cell->setParent(tableView());
    // An explicit hide keeps Qt from showing the cell along with its parent.
    cell->hide();
    cell->resize(width(), height);
    // Must precede the next line, which moves `action` away.
    cell->setHighlights(bool(action));
    sections_.last().rows.append({cell, height, std::move(action)});
    tableView()->reloadData();
    return cell;
}

TableCell *FormScreen::addRow(const QString &title, Action action)
{
    auto *cell = new TableCell(TableCell::Style::Value1, title,
                               action ? TableCell::Accessory::Disclosure : TableCell::Accessory::None);
    return addRow(cell, Theme::rowHeight, std::move(action));
}

Switch *FormScreen::addSwitchRow(const QString &title, std::function<void(bool)> changed)
{
    auto *control = new Switch(nullptr, title);
    control->onChanged = std::move(changed);
    addRow(title)->setAccessoryView(control);
    return control;
}

TextField *FormScreen::addFieldRow(const QString &title, const QString &placeholder)
{
    constexpr int titleWidth = 92, height = 48;
    TableCell *cell = addRow(new TableCell(TableCell::Style::Default, title), height);
    auto *field = new TextField(cell, placeholder);
    if (!title.isEmpty())
        field->setAccessibleName(title);
    const int left = Theme::inset + (title.isEmpty() ? 0 : titleWidth);
    field->setGeometry(left, 0, width() - left - Theme::inset, height - 1);
    onTap(cell, [field] { field->setFocus(); });
    // Links each field to the one added before it, across sections too; Return in the last field
    // gets no link here.
    if (TextField *before = std::exchange(lastField_, field))
        connect(before, &QLineEdit::returnPressed, field, qOverload<>(&QWidget::setFocus));
    return field;
}

TableCell *FormScreen::addViewRow(QWidget *view)
{
    // The row takes the view's present height, so the view must be sized before it is passed in.
    TableCell *cell = addRow(new TableCell, view->height());
    cell->setBackground(Theme::clear);
    cell->setSeparatorInset(-1);
    view->setParent(cell);
    view->setGeometry(Theme::inset, 0, width() - 2 * Theme::inset, view->height());
    return cell;
}

void FormScreen::addNote(const QString &text)
{
    if (!sections_.isEmpty() && !sections_.last().rows.isEmpty())
        sections_.last().rows.last().cell->setSeparatorInset(-1);
    auto *note = new Label(nullptr, text, Theme::secondarySize, Theme::secondary);
    note->setMaximumLines(0);
    // Only the height counts here, since `addViewRow()` sets the width; it is measured for the
    // same width that the view gets there.
    note->resize(0, note->heightForWidth(width() - 2 * Theme::inset) + 16);
    addViewRow(note);
}

void FormScreen::setRowHidden(const TableCell *cell, bool hidden)
{
    // The row stays in its list with a height of 0, so the index paths of the others do not shift
    // and its own height returns when it is shown.
    rowOf(cell).hidden = hidden;
    tableView()->reloadData();
}

void FormScreen::setRowHeight(const TableCell *cell, int height)
{
    rowOf(cell).height = height;
    tableView()->reloadData();
}

FormScreen::Row &FormScreen::rowOf(const TableCell *cell)
{
    for (Section &section : sections_) {
        for (Row &row : section.rows) {
            if (row.cell == cell)
                return row;
        }
    }
    // Ends the program, so a foreign cell never yields a reference.
    qFatal("FormScreen: the cell is not one of this form's");
}
