/*
 * Writes an order as the text that the wallet takes, and makes random trade numbers.
 */
#include "Model/AlipayOrder.h"

#include <QRandomGenerator>

QString AlipayOrder::description() const
{
    // Each key brings its own separator, so partner, which has none, stands first.
    const std::pair<const char *, const Field &> segments[] = {
        {"partner", partner},           {"&seller_id", seller},
        {"&out_trade_no", tradeNO},     {"&subject", productName},
        {"&body", productDescription},  {"&total_fee", amount},
        {"&notify_url", notifyURL},     {"&service", service},
        {"&payment_type", paymentType}, {"&_input_charset", inputCharset},
        {"&it_b_pay", itBPay},          {"&show_url", showUrl},
        {"&sign_date", rsaDate},        {"&app_id", appID},
    };
    QString text;
    for (const auto &[key, value] : segments) {
        // A field that is present but empty is still written, as key="".
        if (value)
            text += key + ("=\"" + *value + '"');
    }
    // QMap runs in the order of its keys, so equal extras give equal text.
    for (auto extra = extraParams.begin(); extra != extraParams.end(); ++extra)
        text += '&' + extra.key() + "=\"" + extra.value() + '"';
    return text;
}

QString AlipayOrder::generateTradeNO()
{
    constexpr int length = 15, digitsAndLetters = 36;
    QString number;
    // Each pass adds one base-36 digit: 7 gives "7", 10 gives "a", later "A".
    while (number.size() < length)
        number += QString::number(QRandomGenerator::global()->bounded(digitsAndLetters), digitsAndLetters);
    return number.toUpper();
}
