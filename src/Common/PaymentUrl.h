#pragma once

#include <QMap>
#include <QString>
#include <optional>

/// The grammar of the addresses that other applications open. Every function is pure and takes any text.
namespace PaymentUrl {

struct Request {
    QString body;
    /// Empty when the caller gave none.
    QString orderTradeNo;

    bool operator==(const Request &) const = default;
};

/// None unless the host is exactly "Pay_AcceptReq" and the decoded query begins with "ReqBody=".
std::optional<Request> request(const QString &url);
/// The pairs of a request's body. Empty parts between "=" are dropped, values lose their quotes and nothing is decoded.
QMap<QString, QString> bodyPairs(const QString &body);
/// The query's pairs, decoded; none unless the host is exactly "safepay". A value that does not decode is empty.
std::optional<QMap<QString, QString>> walletReturn(const QString &url);

/// For the log: the address without its query, and pairs without their values.
QString maskedUrl(const QString &url);
QString maskedPairs(QString pairs);

} // namespace PaymentUrl
