#pragma once

#include "Controllers/Base/ExpiredLogin.h"
#include "Ui/TableScreen.h"

/// A table over sections of rows. It renews an old token when it loads, and ends editing when it is scrolled.
template <class Row>
class KNBaseTableViewController : public TableScreen {
public:
    QList<QList<Row>> dataSource;

    int numberOfSections() override { return std::max(1, int(dataSource.size())); }
    int numberOfRows(int section) override
    {
        return section < dataSource.size() ? int(dataSource.at(section).size()) : 0;
    }
    TableCell *cellForRow(IndexPath) override
    {
        return tableView()->dequeue("reuseTableCell", TableCell::Style::Subtitle);
    }

protected:
    void viewDidLoad() override { checkExpiredLogin(); }
    void scrollViewDidScroll() override { endEditing(); }

    const Row &rowAt(IndexPath path) const { return dataSource.at(path.section).at(path.row); }
};
