#pragma once

#include "Model/KNPayResult.h"
#include "Ui/Screen.h"

inline constexpr QLatin1String PAY_WAY_ALIPAY{"alipayDirectPlugin"};

struct PayResultInParam {
    QString payWay;
    /// The calling application's own number.
    QString outTradeNo;
    QString orderTradeNo;
    QString subject;
    QString totalFee;
    std::optional<KNPayResult> resultObj;
};

/// The outcome of a payment and its receipt. The only way out closes the whole flow.
class KNPayNoticeResultController : public Screen {
public:
    PayResultInParam inParam_PayResult;

protected:
    void viewDidLoad() override;

private:
    void procResultForAlipay();
    void fillInvoice(const QString &title);

    QWidget *invoiceView = nullptr;
};
