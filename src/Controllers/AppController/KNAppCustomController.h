#pragma once

#include "Model/KNAppInfo.h"
#include "Model/KNAppInfoGroup.h"
#include "Ui/Screen.h"
#include "Ui/TableView.h"

/// Groups at the left, the chosen group's applications at the right, each with a switch that puts it on the grid.
class KNAppCustomController : public Screen {
protected:
    void viewDidLoad() override;

private:
    /// One of the two tables, over a list of records.
    template <class Record>
    struct Column : TableSource {
        QList<Record> records;
        TableView *table = nullptr;
        int rowHeight = 0;
        std::function<TableCell *(int row)> cell;
        std::function<void(int row)> select = [](int) {};

        int numberOfRows(int) override { return int(records.size()); }
        int heightForRow(IndexPath) override { return rowHeight; }
        TableCell *cellForRow(IndexPath path) override { return cell(path.row); }
        void didSelectRow(IndexPath path) override { select(path.row); }
    };

    void loadAppGroupsData();
    void loadAppInfosData(int groupRow);
    TableCell *groupCell(int row);
    TableCell *appCell(int row);
    void stateChanged(const QString &remoteId, bool on);

    Column<KNAppInfoGroup> groups_;
    Column<KNAppInfo> apps_;
    int selectedGroup_ = 0;
};
