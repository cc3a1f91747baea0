#pragma once

#include "Controllers/PayController/KNPayNoticeResultController.h"
#include "Controllers/PayController/PayForm.h"
#include "Model/KNAliPaySignedResult.h"

class Hud;

/// Shows the order of its `KNPayNavigationController` and has it paid.
class KNPayCashierController : public PayForm {
protected:
    void viewDidLoad() override;
    void prepareForSegue(const Segue &segue) override;

    void choosePayWay(const TableCell *cell) override;
    void payButtonClick() override;
    void cancelPayment() override { dismiss(); }

private:
    void alipayFunc();
    void onSignedOrder(bool success, const KNAliPaySignedResult &order);
    void onAlipayResult(const KNPayResult &result);
    void backToMainStory();
    void leaveToMain();

    QString payWay;
    /// The order service's number, and the calling application's own.
    QString orderTradeNo;
    QString outPayTradeNo;
    QString subject;
    QString totalFee;
    std::optional<KNPayResult> payResult;
    /// From the pay button until the payment's result.
    Hud *hud_ = nullptr;
};
