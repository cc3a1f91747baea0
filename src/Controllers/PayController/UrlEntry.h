#pragma once

#include "Common/PaymentUrl.h"
#include "Model/KNDirectPayResult.h"

#include <QObject>

/// Answers the addresses that other applications open: requests for a payment, and a wallet's return.
class UrlEntry : public QObject {
public:
    /// Any other address is only logged.
    void openURL(const QString &url);

    /// The order being paid, for as long as its screens are open.
    std::optional<KNDirectPayResult> inParam_KNDirectPayResult;

private:
    void acceptRequest(const PaymentUrl::Request &request);
    void openCashier(const KNDirectPayResult &order);

    bool creatingOrder_ = false;
};
