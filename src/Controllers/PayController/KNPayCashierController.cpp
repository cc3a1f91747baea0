/*
 * Shows the order carried by the navigation controller and takes it through a payment. The pay
 * button asks the order service for a signed order, hands that to the wallet, and on the wallet's
 * answer either opens the result screen or tells the user what happened. hud_ stays set across
 * these asynchronous steps and doubles as the lock against a second payment.
 */
#include "Controllers/PayController/KNPayCashierController.h"

#include "Common/AlipayConfig.h"
#include "Controllers/AppDelegate.h"
#include "Controllers/PayController/KNPayNavigationController.h"
#include "Controllers/PayController/WalletKit.h"
#include "Platform/Log.h"
#include "Service/KNPayService.h"
#include "Ui/Alert.h"
#include "Ui/Hud.h"

namespace {

const QString TAG = QStringLiteral("KNPayCashierController");

void tell(const QString &message)
{
    Alert::show({}, message, Alert::Style::Plain, "知道了");
}

} // namespace

void KNPayCashierController::viewDidLoad()
{
    PayForm::viewDidLoad();
    setTitle("收银台");
    navigationBar()->setLeftItems({Button::barItem("返回首页", [this] { backToMainStory(); })});
    choosePayWay(alipayTableViewCell);

    // Under another kind of navigation controller, or without an order, the labels stay as the
    // form made them. The pay way is chosen before this check, so one row is marked in either
    // case.
    const auto *flow = dynamic_cast<KNPayNavigationController *>(navigationController());
    if (!flow || !flow->inParam)
        return;
    const auto &pairs = flow->inParam->callerAppReqBodyData;
    totalFee = pairs.value("total_fee");
    subject = pairs.value("subject");
    outPayTradeNo = pairs.value("out_trade_no");
    orderTradeNo = flow->inParam->order_trade_no;
    orderTradeNoLabel->setText(outPayTradeNo);
    orderTitleLabel->setText(subject);
    // A request without total_fee shows an empty label rather than a bare currency sign.
    amountLabel->setText(pairs.contains("total_fee") ? "¥" + totalFee : QString());
}

// Gives both rows a new mark each time, so choosing one also clears the other. It needs the rows
// that PayForm::viewDidLoad creates.
void KNPayCashierController::choosePayWay(const TableCell *cell)
{
    payWay = cell == alipayTableViewCell ? QString(PAY_WAY_ALIPAY) : "tenpayDiectPlugin";
    for (TableCell *row : {alipayTableViewCell, tenpayTableViewCell}) {
        auto *mark = new ImageView(nullptr, Image::named(row == cell ? "pay_check" : "pay_uncheck"));
        mark->setAccessibleName(row == cell ? "已选择" : "未选择");
        mark->resize(mark->sizeHint());
        row->setAccessoryView(mark);
    }
}

void KNPayCashierController::payButtonClick()
{
    // The other way starts nothing. The overlay keeps the mouse from the button, but not the keys.
    if (payWay == PAY_WAY_ALIPAY && !hud_)
        alipayFunc();
}

void KNPayCashierController::alipayFunc()
{
    hud_ = Hud::progress(this, "正在努力加载数据，请稍侯...");
    KNPayService::sharedInstance().requestSignedOrder(
        payWay, orderTradeNo, guarded(this, std::bind_front(&KNPayCashierController::onSignedOrder, this)));
}

void KNPayCashierController::onSignedOrder(bool success, const KNAliPaySignedResult &order)
{
    if (isClosed())
        return;
    // The overlay stays up while the wallet is open; onAlipayResult takes it down.
    if (success)
        return WalletKit::defaultService().payOrder(
            order.signed_order, AlipayConfig::appScheme,
            guarded(this, std::bind_front(&KNPayCashierController::onAlipayResult, this)));
    // The exchange clears hud_ together with the overlay, which lets payButtonClick start another
    // attempt.
    std::exchange(hud_, nullptr)->dismiss();
    Alert::ask({}, "亲，加载数据失败了。", {"取消"}, {"知道了", guarded(this, [this] { leaveToMain(); })});
}

void KNPayCashierController::onAlipayResult(const KNPayResult &result)
{
    const QString &status = result.resultStatus;
    Log::write("reslut = " + result.description());
    // hud_ is dereferenced without a check. This relies on WalletKit calling back once for each
    // payOrder, because a second call would find it null.
    std::exchange(hud_, nullptr)->dismiss();
    Log::write(TAG, "支付请求返回:" + status);
    if (isClosed())
        return;
    if (status == PAY_STATUS_PAID) {
        // Stored before the segue, because prepareForSegue copies it into the result page's
        // parameters.
        payResult = result;
        performSegue("toKNPayNoticeResultController");
    } else if (status == PAY_STATUS_PROCESSING || status == PAY_STATUS_NO_NETWORK) {
        tell("亲，可能是付款时网络繁忙，导致付款时暂时无法获取付款结果，您可以打开支付宝账单，查看交易状态。");
    } else if (status == PAY_STATUS_FAILED) {
        tell("亲，支付已被中止，您还可以通过[朔禾教育云]>[我]>[我的订单]进行继续付款。");
    } else if (status == PAY_STATUS_CANCELLED) {
        tell("亲，支付已中止，您还可以继续选择支付方式进行付款。");
    }
}

void KNPayCashierController::prepareForSegue(const Segue &segue)
{
    // The values follow the member order of PayResultInParam, with the caller's number before the
    // order service's. Most are plain strings, so a swapped pair would still compile.
    if (auto *page = segue.destinationAs<KNPayNoticeResultController>())
        page->inParam_PayResult = {payWay, outPayTradeNo, orderTradeNo, subject, totalFee, payResult};
}

void KNPayCashierController::backToMainStory()
{
    Alert::ask({}, "确认要放弃支付，返回到朔禾教育云吗？", {"取消"},
               {"确定", guarded(this, [this] { leaveToMain(); })});
}

void KNPayCashierController::leaveToMain()
{
    if (AppDelegate &appDelegate = AppDelegate::sharedInstance(); appDelegate.isLogin)
        appDelegate.resetRootToMain();
    else
        dismiss();
}
