#pragma once

#include "Controllers/Base/BaseStyle.h"
#include "Controllers/Base/KNBaseTableViewController.h"
#include "Ui/SearchBar.h"

/// A table ordered by initial letter, with an index strip. It does not look at the token's age.
template <class Row>
class KNBaseSearchTableViewController : public KNBaseTableViewController<Row> {
public:
    /// One a section.
    QStringList indexTitles;

    int numberOfSections() override { return int(this->dataSource.size()); }
    QStringList sectionIndexTitles() override { return indexTitles; }
    int heightForHeader(int section) override { return section < 2 ? 0 : BaseStyle::indexHeaderHeight; }
    QString titleForHeader(int section) override
    {
        return this->numberOfSections() == 1 || this->numberOfRows(section) == 0 ? QString()
                                                                                 : indexTitles.value(section);
    }

protected:
    void viewDidLoad() override { this->tableView()->setIndexColor(BaseStyle::indexColor); }

    /// The caller places it.
    SearchBar *createSearchBar() { return new SearchBar(this); }
};
