#pragma once

#include "Model/KNAliPaySignedResult.h"
#include "Model/KNDirectPayResult.h"
#include "Service/KNBaseService.h"

/// The order service's client. It sends no credential; a failure completes with false and an empty record.
class KNPayService : public KNBaseService, public Shared<KNPayService> {
public:
    /// A success has an empty `order_trade_no` when the service could make nothing of the request.
    void createOrder(const QString &reqBody, const QString &orderTradeNo,
                     std::function<void(bool success, const KNDirectPayResult &)> completionHandler);
    void requestSignedOrder(const QString &paymentPluginId, const QString &orderTradeNo,
                            std::function<void(bool success, const KNAliPaySignedResult &)> completionHandler);

    /// The "result" of a status 200 whose "code" reads "0", sent as text or as a number.
    static std::optional<Json> orderResultOf(const PlatformReply &reply);
};
