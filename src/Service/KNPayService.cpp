#include "Service/KNPayService.h"

#include "Common/PaymentUrl.h"
#include "Common/Text.h"
#include "Platform/Log.h"

namespace {

const QString TAG = QStringLiteral("KNPayService");

/// Logs the reply, and gives its "result" if it reports success.
std::optional<Json> resultOf(const HttpReply &reply, const QString &operation)
{
    const PlatformReply read = PlatformReply::read(reply);
    Log::write(TAG + operation + '=' + read.body.dumpMasking("result"));
    return KNPayService::orderResultOf(read);
}

} // namespace

std::optional<Json> KNPayService::orderResultOf(const PlatformReply &reply)
{
    return reply.ok() && reply.code.text() == u"0" ? std::optional(reply.result) : std::nullopt;
}

void KNPayService::createOrder(const QString &reqBody, const QString &orderTradeNo,
                               std::function<void(bool, const KNDirectPayResult &)> completionHandler)
{
    auto pairs = PaymentUrl::bodyPairs(reqBody);
    pairs.insert("order_trade_no", orderTradeNo);
    const auto done = [=](const HttpReply &reply) {
        const auto result = resultOf(reply, "directPayToRemote");
        if (!result)
            return completionHandler(false, {});
        const Json order = result->elements().value(0);
        completionHandler(
            true, {order["order_trade_no"].text(), order["iden_id"].text(), order["out_trade_no"].text(), pairs});
    };
    post(URL_ORDER_CREATE, Form(pairs.constKeyValueBegin(), pairs.constKeyValueEnd()), done, Needs::Nothing);
}

void KNPayService::requestSignedOrder(const QString &paymentPluginId, const QString &orderTradeNo,
                                      std::function<void(bool, const KNAliPaySignedResult &)> completionHandler)
{
    const auto done = [=](const HttpReply &reply) {
        const Json result = resultOf(reply, "signAlipayOrderFromRemote").value_or(Json());
        const QString order = urlDecoded(result["signed_order"].text()).value_or(QString());
        completionHandler(!order.isEmpty(), {order});
    };
    post(URL_ORDER_PAYMENT, {{"payment_plugin_id", paymentPluginId}, {"order_trade_no", orderTradeNo}}, done,
         Needs::Nothing);
}
