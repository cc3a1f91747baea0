/*
 * Shows how a payment ended and, for Alipay, a receipt. inParam_PayResult has to be set before the
 * view loads, since viewDidLoad picks the display by its pay way and procResultForAlipay derives
 * icon, message, colour and receipt title from its status. fillInvoice then draws the receipt into
 * invoiceView.
 */
#include "Controllers/PayController/KNPayNoticeResultController.h"

#include "Common/Time.h"
#include "Controllers/PayController/PayStyle.h"
#include "Platform/Log.h"
#include "Ui/ImageView.h"
#include "Ui/Panel.h"

namespace {

const QString TAG = QStringLiteral("KNPayNoticeResultController");
constexpr int invoiceTop = 180, invoiceHeight = 290;

// The text points to a string literal, so a Message can be copied and kept freely.
struct Message {
    const char *text;
    int fontSize;
};

// The font shrinks as the text grows, from 20 for the shortest message to 15 for the longest,
// which has to fit the label's three lines. A status that is not listed gets the plain failure
// text.
Message messageFor(const QString &status)
{
    if (status == PAY_STATUS_PAID)
        return {"支付成功", 20};
    if (status == PAY_STATUS_PROCESSING || status == PAY_STATUS_NO_NETWORK)
        return {"支付失败，可能是付款时网络繁忙，导致付款时暂时无法获取付款结果，您可以打开支付宝账单，查看交易状态。",
                15};
    if (status == PAY_STATUS_FAILED || status == PAY_STATUS_CANCELLED)
        return {"支付失败，已取消付款", 18};
    return {"支付失败", 20};
}

} // namespace

void KNPayNoticeResultController::viewDidLoad()
{
    setTitle("支付结果");
    navigationBar()->setHidesBackButton(true);
    invoiceView = new Panel(this);
    invoiceView->setGeometry(0, invoiceTop, width(), invoiceHeight);
    invoiceView->hide();
    // Placed from the constants, 180 + 290 = 470 plus two section gaps, so the button keeps its
    // position whether the receipt is shown or hidden.
    Button::operation(this, "btn_green", "完成", [this] {
        dismiss();
    })->move(Theme::inset, invoiceTop + invoiceHeight + 2 * Theme::sectionGap);

    // "tenpayDirectPlugin", like any other way, has no result to show.
    if (inParam_PayResult.payWay == PAY_WAY_ALIPAY)
        procResultForAlipay();
}

void KNPayNoticeResultController::procResultForAlipay()
{
    invoiceView->show();
    if (!inParam_PayResult.resultObj)
        return;
    const QString status = inParam_PayResult.resultObj->resultStatus;
    Log::write(TAG, "支付请求返回:" + status);
    const bool paid = status == PAY_STATUS_PAID;

    auto *messageImageView = new ImageView(this, Image::named(paid ? "success" : "warning"));
    const QSize iconSize = messageImageView->sizeHint();
    // Centres the icon: on a screen 400 wide, an icon 60 wide starts at x = 170.
    messageImageView->setGeometry(QRect(QPoint((width() - iconSize.width()) / 2, 34), iconSize));

    const Message message = messageFor(status);
    auto *messageTextView = new Label(this, message.text, message.fontSize, paid ? PayStyle::paid : PayStyle::unpaid);
    messageTextView->setMaximumLines(3);
    messageTextView->setAlignment(Qt::AlignCenter);
    // The text runs from y = 100 to 174 and so ends just above the receipt, which starts at 180.
    messageTextView->setGeometry(Theme::inset, 100, width() - 2 * Theme::inset, 74);
    fillInvoice(paid ? "支付凭证" : "订单信息");
}

void KNPayNoticeResultController::fillInvoice(const QString &title)
{
    // Positions below are relative to invoiceView. It is as wide as the screen and starts at x =
    // 0, so the screen's width() serves inside it too.
    constexpr int headHeight = 56, lineHeight = 34, captionWidth = 80;
    const int inner = width() - 2 * Theme::inset;
    const auto addLabel = [this](const QString &text, int size, const QColor &color, Qt::Alignment alignment,
                                 const QRect &place) {
        auto *label = new Label(invoiceView, text, size, color);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setGeometry(place);
    };
    const auto addLine = [this](const QColor &color, int inset, int y) {
        (new Panel(invoiceView, color))->setGeometry(inset, y, width() - 2 * inset, 1);
    };

    (new ImageView(invoiceView, Image::named("alipaybadge")))->setGeometry(Theme::inset, 14, 28, 28);
    addLabel("支付宝支付", Theme::textSize, Theme::text, Qt::AlignLeft, {Theme::inset + 38, 0, 120, headHeight});
    addLabel(title, Theme::secondarySize, Theme::secondary, Qt::AlignRight,
             {width() - Theme::inset - 120, 0, 120, headHeight});
    const QRect amount(0, headHeight, width(), 76);
    addLabel("¥" + inParam_PayResult.totalFee, 32, Theme::text, Qt::AlignHCenter, amount);
    addLine(PayStyle::topLine, 0, 0);
    // This gives y = 56 + 76 = 132, directly below the amount.
    addLine(PayStyle::amountLine, 10, amount.y() + amount.height());

    const std::pair<const char *, QString> lines[] = {{"商品名称", inParam_PayResult.subject},
                                                      {"交易时间", formatDate()},
                                                      {"交易单号", inParam_PayResult.orderTradeNo},
                                                      {"商户单号", inParam_PayResult.outTradeNo}};
    // QRect::bottom() is one less than top plus height, here 131, so the first line starts at 143.
    // Four lines of 34 end at 279, inside the panel's 290; a fifth would not fit.
    int y = amount.bottom() + 12;
    for (const auto &[caption, value] : lines) {
        addLabel(caption, 14, Theme::secondary, Qt::AlignLeft, {Theme::inset, y, captionWidth, lineHeight});
        // The value takes the width that the caption leaves: with a screen of 400 and an inset of
        // 15, that is 370 - 80 = 290.
        addLabel(value, 14, Theme::text, Qt::AlignRight,
                 {Theme::inset + captionWidth, y, inner - captionWidth, lineHeight});
        y += lineHeight;
    }
}
