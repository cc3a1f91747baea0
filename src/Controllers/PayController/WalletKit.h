#pragma once

#include "Model/KNPayResult.h"
#include "Platform/Root.h"

#include <QPointer>
#include <functional>

class WalletController;

/// Takes the user through a payment on the wallet's page. The page is opened with "order" and "return_url" in its
/// query, and answers by going to that address with "resultStatus" and "result" added.
class WalletKit {
public:
    using Callback = std::function<void(const KNPayResult &)>;

    static WalletKit &defaultService() { return Root::shared<WalletKit>(); }

    /// Calls back exactly once, later: with the wallet's answer, or as cancelled when the page is closed, as without
    /// network when it cannot load, and as failed when no wallet is set or another payment is under way.
    void payOrder(const QString &orderString, const QString &fromScheme, Callback callback);
    /// Ends the payment under way if `url` is its return address, and then also tells `standbyCallback`.
    void processOrderWithPaymentResult(const QString &url, const Callback &standbyCallback);

private:
    void finish(const KNPayResult &result);

    /// Empty unless a payment is under way.
    Callback callback_;
    /// Known to the wallet alone, so that no other application can answer for it.
    QString paymentId_;
    QPointer<WalletController> page_;
};
