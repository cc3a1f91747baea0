#pragma once

#include "Ui/Screen.h"
#include "Ui/TableView.h"

/// A screen that is one table and that table's source.
class TableScreen : public Screen, public TableSource {
public:
    TableScreen();

    TableView *tableView() const { return table_; }
    /// Takes the view over and keeps it below the table, at its own height: an input bar, say. Hidden, it takes no
    /// room.
    void setBottomView(QWidget *view);

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// The user has scrolled the table.
    virtual void scrollViewDidScroll() {}

private:
    TableView *table_;
    QPointer<QWidget> bottom_;
};
