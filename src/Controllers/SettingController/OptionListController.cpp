/*
 * Builds rows numbered from 0 in the order they are added and moves a single checkmark among them.
 */
#include "Controllers/SettingController/OptionListController.h"

void OptionListController::addOptions(const QString &heading, const QStringList &titles)
{
    addSection(heading);
    for (const QString &title : titles)
        cells_ << addRow(new TableCell(TableCell::Style::Default, title), Theme::rowHeight,
                         [this, option = int(cells_.size())] { choose(option); });
}

void OptionListController::showByType(qint64 option)
{
    // With two rows, 5 or -1 marks row 1. last() is evaluated on every call, so addOptions must
    // have added a row first.
    const TableCell *marked = cells_.value(option, cells_.last());
    for (TableCell *cell : std::as_const(cells_))
        cell->setAccessory(cell == marked ? TableCell::Accessory::Checkmark : TableCell::Accessory::None);
}
