/*
 * Builds the order rows, pay way rows and pay button, and passes the user's actions to the virtual
 * hooks, which do nothing here. A subclass that overrides viewDidLoad must call this one before it
 * touches the labels or pay way cells, which are null until then.
 */
#include "Controllers/PayController/PayForm.h"

#include "Ui/Alert.h"

void PayForm::viewDidLoad()
{
    navigationBar()->setRightItems({Button::barItem("取消支付", [this] { backToCallerApp(); })});

    addSection("订单信息");
    orderTradeNoLabel = addRow("订单编号")->detailTextLabel();
    orderTitleLabel = addRow("商品名称")->detailTextLabel();
    amountLabel = addRow("应付金额")->detailTextLabel();
    amountLabel->setFont(Theme::font(Theme::titleSize, true));
    amountLabel->setColor(Theme::orange);

    addSection("支付方式");
    alipayTableViewCell = addPayWayRow("支付宝", "alipaybadge");
    tenpayTableViewCell = addPayWayRow("财付通", "tenpaybadge");
    tenpayTableViewCell->setSeparatorInset(-1);

    constexpr int gap = 2 * Theme::sectionGap, margin = 10, buttonHeight = 50, footerHeight = 80;
    auto *footer = new QWidget;
    footer->resize(width(), footerHeight);
    Button *pay = Button::operation(footer, "btn_orage", "确认支付", [this] { payButtonClick(); });
    pay->setObjectName("payment");
    pay->setGeometry(margin, 0, width() - 2 * margin, buttonHeight);
    // An empty row, added last, keeps the footer's button apart from the pay ways.
    auto *spacer = new QWidget;
    spacer->resize(0, gap);
    addViewRow(spacer);
    tableView()->setFooterView(footer);
}

TableCell *PayForm::addPayWayRow(const QString &title, const QString &imageName)
{
    auto *cell = new TableCell(TableCell::Style::Default, title);
    cell->imageView()->setImage(Image::named(imageName));
    // The click passes the cell itself, so an override can tell the ways apart by comparing
    // pointers.
    return addRow(cell, Theme::headRowHeight, [this, cell] { choosePayWay(cell); });
}

void PayForm::backToCallerApp()
{
    Alert::ask({}, "亲，确认要中止支付吗？您还可以通过[朔禾教育云]>[我]>[我的订单]进行继续付款。", {"取消"},
               {"确定", guarded(this, [this] { cancelPayment(); })});
}
