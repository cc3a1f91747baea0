/*
 * Sorts incoming addresses into wallet returns, which go to WalletKit, and payment requests, which
 * become an order and then a cashier. creatingOrder_ covers the wait for the order service and
 * inParam_KNDirectPayResult the time the cashier is open; together they admit one payment at a
 * time. Closing the flow clears the latter and runs any work that waited for it.
 */
#include "Controllers/PayController/UrlEntry.h"

#include "Controllers/PayController/KNPayNavigationController.h"
#include "Controllers/PayController/WalletKit.h"
#include "Controllers/Storyboard.h"
#include "Platform/Defaults.h"
#include "Platform/Log.h"
#include "Service/KNPayService.h"
#include "Ui/Alert.h"
#include "Ui/Hud.h"
#include "Ui/Window.h"

namespace {

const QString TAG = QStringLiteral("AppDelegate");

void refuse(const QString &message)
{
    Alert::show({}, message, Alert::Style::Plain, "我知道了");
}

} // namespace

void UrlEntry::openURL(const QString &url)
{
    Log::write(TAG, "第三方APP URL呼入=" + PaymentUrl::maskedUrl(url));
    if (PaymentUrl::walletReturn(url))
        WalletKit::defaultService().processOrderWithPaymentResult(
            url, [](const KNPayResult &result) { Log::write(TAG, "result=" + result.description()); });
    else if (const auto request = PaymentUrl::request(url))
        acceptRequest(*request);
}

void UrlEntry::acceptRequest(const PaymentUrl::Request &request)
{
    Log::write(PaymentUrl::maskedPairs(request.body));
    // An automatic login would replace the root, and the cashier would go with it.
    Defaults::setFlag(UD_NOT_AUTO_LOGIN, true);
    if (creatingOrder_ || inParam_KNDirectPayResult)
        return refuse("当前已存在一个正在支付的订单，请先处理当前订单后重试");

    creatingOrder_ = true;
    Hud *hud = Hud::progress(&Window::current(), "正在生成订单...");
    const auto created = [this, hud](bool success, const KNDirectPayResult &order) {
        // Cleared whatever the outcome, so a refused order does not block the next request. On
        // success openCashier sets inParam_KNDirectPayResult within this same call, which leaves
        // no gap between the two guards.
        creatingOrder_ = false;
        hud->dismiss();
        if (!success)
            refuse("云支付平台暂时无法提供支付服务，请稍候重试");
        else if (order.order_trade_no.isEmpty())
            refuse("云支付平台无法识别和处理此支付请求");
        else
            openCashier(order);
    };
    KNPayService::sharedInstance().createOrder(request.body, request.orderTradeNo, guarded(this, created));
}

void UrlEntry::openCashier(const KNDirectPayResult &order)
{
    auto *flow = static_cast<KNPayNavigationController *>(Storyboard::instantiate("knPayNavigationController"));
    // One copy is for the cashier, which reads it when its view loads, and one marks the payment
    // as open. Both must be set before the flow is presented.
    flow->inParam = inParam_KNDirectPayResult = order;
    flow->onClosed = guarded(this, [this] {
        inParam_KNDirectPayResult.reset();
        // While the window closes the flow, so that what it shows next is what `work` leaves.
        if (const auto work = std::exchange(afterPayment_, {}))
            work();
    });
    Window::current().present(flow);
}

void UrlEntry::afterPayment(std::function<void()> work)
{
    if (inParam_KNDirectPayResult)
        afterPayment_ = std::move(work);
    else
        work();
}
