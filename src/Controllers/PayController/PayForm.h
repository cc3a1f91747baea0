#pragma once

#include "Controllers/Base/KNBaseStaticTableViewController.h"

/// The layout that the cashier and the confirmation screen share: the order, the two pay ways and the pay button.
class PayForm : public KNBaseStaticTableViewController {
protected:
    void viewDidLoad() override;

    virtual void choosePayWay(const TableCell *) {}
    virtual void payButtonClick() {}
    /// The user has confirmed that the payment is to be given up.
    virtual void cancelPayment() {}

    Label *orderTradeNoLabel = nullptr;
    Label *orderTitleLabel = nullptr;
    Label *amountLabel = nullptr;
    TableCell *alipayTableViewCell = nullptr;
    TableCell *tenpayTableViewCell = nullptr;

private:
    TableCell *addPayWayRow(const QString &title, const QString &imageName);
    void backToCallerApp();
};
