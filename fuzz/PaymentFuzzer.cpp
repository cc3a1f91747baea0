/*
 * Checks that an address never counts as both a payment request and a wallet's return, and that
 * masking leaves no value readable.
 */
#include "Common/PaymentUrl.h"
#include "Fuzz.h"

void fuzz(const QByteArray &input)
{
    const QString url = QString::fromUtf8(input);
    const auto request = PaymentUrl::request(url);
    const bool isReturn = PaymentUrl::walletReturn(url).has_value();
    require(!request || !isReturn, "no address is both a request and a wallet's return");
    // A masked a=***&b=*** becomes a&b here, so an equals sign that remains marks an unmasked
    // value.
    require(!PaymentUrl::maskedUrl(url).remove("=***").contains('='), "the log gets no value of an address");
    if (!request)
        return;
    require(!PaymentUrl::maskedPairs(request->body).remove("=***").contains('='), "the log gets no value of a body");
    for (const QString &value : PaymentUrl::bodyPairs(request->body))
        require(!value.contains('"') && !value.contains('&'), "no value can add a pair to an order");
}
