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

    /// Runs `work` after the payment's screens have gone, or now when none are open. Replaces what waited before.
    void afterPayment(std::function<void()> work);

private:
    void acceptRequest(const PaymentUrl::Request &request);
    void openCashier(const KNDirectPayResult &order);

    bool creatingOrder_ = false;
    std::function<void()> afterPayment_;
};
