/*
 * Composes an order around fixed product data, signs it and hands it to WalletKit. A click runs
 * AliplayFunc, which returns at once; the wallet's answer arrives later in onResult, which logs it
 * and leaves the page for the known failures.
 */
#include "Controllers/PayController/AlipayViewController.h"

#include "Common/AlipayConfig.h"
#include "Common/PaymentUrl.h"
#include "Controllers/PayController/WalletKit.h"
#include "Model/AlipayOrder.h"
#include "Platform/Log.h"
#include "Platform/RsaSigner.h"

namespace {
const QString TAG = QStringLiteral("AlipayViewController");
}

void AlipayViewController::viewDidLoad()
{
    auto *button = new Button(this, "支付宝支付", [this] { click(); });
    button->setPlate(Theme::accent);
    button->setTextColor(Theme::white);
    button->setGeometry(10, 100, 100, 30);
}

void AlipayViewController::click()
{
    AliplayFunc();
    Log::write(TAG, "点击支付请求按钮");
}

void AlipayViewController::AliplayFunc()
{
    // The amount is written with two decimals, so the default 0.01f becomes "0.01".
    const QString orderSpec = AlipayOrder{.partner = AlipayConfig::partner.text(),
                                          .seller = AlipayConfig::seller.text(),
                                          .tradeNO = AlipayOrder::generateTradeNO(),
                                          .productName = "茄子",
                                          .productDescription = "又大又粗的茄子",
                                          .amount = QString::number(TicketTotalprice, 'f', 2),
                                          .notifyURL = "http://merchant.example/notify",
                                          .service = "mobile.securitypay.pay",
                                          .paymentType = "1",
                                          .inputCharset = "utf-8",
                                          .itBPay = "30m",
                                          .showUrl = "m.wallet.example"}
                                  .description();
    // Without a signature nothing reaches the wallet and the page stays as it is; click still
    // writes its log line.
    const auto signature = RsaSigner::sign(orderSpec, AlipayConfig::privateKey);
    if (!signature)
        return;
    Log::write(TAG, "orderSpec = " + PaymentUrl::maskedPairs(orderSpec));
    // The signature covers orderSpec exactly as it stands. That is why sign and sign_type are
    // appended after it, and why orderSpec must not change between signing and sending.
    WalletKit::defaultService().payOrder(orderSpec + "&sign=\"" + *signature + "\"&sign_type=\"RSA\"",
                                         AlipayConfig::appScheme,
                                         guarded(this, [this](const KNPayResult &result) { onResult(result); }));
}

void AlipayViewController::onResult(const KNPayResult &result)
{
    // Built once, on the first answer. A status that is neither paid nor in this table is logged
    // by its number alone and leaves the page open.
    static const QHash<QString, QString> failures = {{PAY_STATUS_PROCESSING, "正在处理中"},
                                                     {PAY_STATUS_FAILED, "订单支付失败"},
                                                     {PAY_STATUS_CANCELLED, "用户中途取消"},
                                                     {PAY_STATUS_NO_NETWORK, "网络连接出错"}};
    Log::write("reslut = " + result.description());
    Log::write(TAG, "支付请求返回:" + result.resultStatus);
    if (result.resultStatus == PAY_STATUS_PAID) {
        Log::write("OK");
    } else if (failures.contains(result.resultStatus)) {
        Log::write(failures[result.resultStatus]);
        pop();
    }
}
