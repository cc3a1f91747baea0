/*
 * Runs one wallet payment at a time, from payOrder, which opens the page, to finish, which answers
 * the callback. The payment id ties both possible endings, the wallet's return and the page's
 * onGivenUp, to the payment they belong to.
 */
#include "Controllers/PayController/WalletKit.h"

#include "Common/Deployment.h"
#include "Common/PaymentUrl.h"
#include "Common/Text.h"
#include "Controllers/PayController/WalletController.h"
#include "Controllers/Storyboard.h"
#include "Platform/MainQueue.h"
#include "Ui/Window.h"

#include <QUuid>

void WalletKit::payOrder(const QString &orderString, const QString &fromScheme, Callback callback)
{
    QString address = Deployment::sharedInstance().walletUrl;
    // Posted rather than called directly, so the caller's code after payOrder runs before its
    // callback, as with the other outcomes.
    if (address.isEmpty() || callback_)
        return MainQueue::post([callback] { callback({PAY_STATUS_FAILED}); });

    callback_ = std::move(callback);
    paymentId_ = QUuid::createUuid().toString(QUuid::Id128);
    address = withQueryItem(address, "order", QUrl::toPercentEncoding(orderString));
    address =
        withQueryItem(address, "return_url", QUrl::toPercentEncoding(fromScheme + "://safepay/?payment=" + paymentId_));

    Screen *flow = Storyboard::instantiate("wallet");
    page_ = static_cast<WalletController *>(flow->visibleChild());
    page_->address = address;
    page_->onGivenUp = [this, id = paymentId_](const QString &status) {
        if (id == paymentId_)
            finish({status});
    };
    Window::current().present(flow);
}

void WalletKit::processOrderWithPaymentResult(const QString &url, const Callback &standbyCallback)
{
    const auto answer = PaymentUrl::walletReturn(url);
    if (!callback_ || !answer || answer->value("payment") != paymentId_ || !answer->contains("resultStatus"))
        return;
    const KNPayResult result{answer->value("resultStatus"), answer->value("result")};
    finish(result);
    standbyCallback(result);
}

void WalletKit::finish(const KNPayResult &result)
{
    // The id goes before the page is dismissed: closing reports a cancellation, which would
    // otherwise match and finish the payment again.
    paymentId_.clear();
    MainQueue::post([callback = std::exchange(callback_, {}), result] { callback(result); });
    page_->dismiss();
}
