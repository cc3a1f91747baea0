#pragma once

#include "Controllers/Base/ExpiredLogin.h"
#include "Ui/TableScreen.h"

/// The menu behind the app centre's top-right button. Nothing gives it items yet, and a row does nothing.
class KNUpRightMenuController : public TableScreen {
public:
    struct Item {
        QString title;
        Image icon;
        QString identifier;
    };
    QList<Item> menuItems;

    int numberOfRows(int) override { return int(menuItems.size()); }
    TableCell *cellForRow(IndexPath) override { return tableView()->dequeue(); }

protected:
    void viewDidLoad() override
    {
        setTitle("菜单");
        checkExpiredLogin();
    }
};
