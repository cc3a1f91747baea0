/*
 * Takes apart the addresses by which other applications call in, and masks such texts for the log.
 * Both parsers get their query from queryAt, which checks the host and leaves the escapes in
 * place, so that each picks its own moment to decode. PaymentUrl::request decodes the whole query
 * at once to get the body, while walletReturn splits first, so that an escaped "&" inside a value
 * does not end it.
 */
#include "Common/PaymentUrl.h"

#include "Common/Text.h"

#include <QRegularExpression>

namespace {

/// The query as it stands, if `url` has this host. QUrl would lower-case the one and rewrite the other.
std::optional<QString> queryAt(const QString &url, QStringView host)
{
    // Group 1 is the host and group 2 the query. The possessive quantifiers give nothing back, so
    // a long text that does not match fails without backtracking.
    static const QRegularExpression form(
        R"(\A[A-Za-z][A-Za-z0-9+.-]*+://(?:[^/?#@]*+@)?([^/?#:]*+)(?::\d*+)?(?:/[^?#]*+)?(?:\?([^#]*+))?(?:#|\z))");
    const auto match = form.match(url);
    // Without a match both captures are null, and a null host equals neither of those asked for.
    // An address without a query gives an empty text, not none.
    return match.captured(1) == host ? std::optional(match.captured(2)) : std::nullopt;
}

} // namespace

std::optional<PaymentUrl::Request> PaymentUrl::request(const QString &url)
{
    constexpr QLatin1String prefix{"ReqBody="}, numberKey{"order_trade_no"};
    const auto query = queryAt(url, u"Pay_AcceptReq");
    auto body = query ? urlDecoded(*query) : std::nullopt;
    if (!body || !body->startsWith(prefix))
        return {};
    body->remove(prefix);
    // The number is looked up in the query before decoding: "ReqBody=a=1%26b=2&order_trade_no=7"
    // gives the number "7" and leaves the body "a=1&b=2".
    const auto pairs = queryParameters(*query);
    const QString number = pairs.value(numberKey);
    if (pairs.contains(numberKey)) {
        const QString pair = numberKey + ('=' + number);
        body->remove('&' + pair).remove('?' + pair);
    }
    return Request{*body, number};
}

QMap<QString, QString> PaymentUrl::bodyPairs(const QString &body)
{
    QMap<QString, QString> pairs;
    for (const QString &piece : body.split('&', Qt::SkipEmptyParts)) {
        // "a=" leaves one part and "a=b=c" three, so both are dropped; "a==b" counts as a pair.
        if (QStringList parts = piece.split('=', Qt::SkipEmptyParts); parts.size() == 2)
            pairs.insert(parts[0], parts[1].remove('"'));
    }
    return pairs;
}

std::optional<QMap<QString, QString>> PaymentUrl::walletReturn(const QString &url)
{
    const auto query = queryAt(url, u"safepay");
    if (!query)
        return {};
    auto pairs = queryParameters(*query);
    for (QString &value : pairs)
        value = urlDecoded(value).value_or(QString());
    return pairs;
}

QString PaymentUrl::maskedUrl(const QString &url)
{
    const auto end = std::ranges::find_if(url, [](QChar c) { return QStringView(u"?#=%\n").contains(c); });
    return end == url.end() ? url : url.left(end - url.begin() + 1) + "***";
}

QString PaymentUrl::maskedPairs(QString pairs)
{
    static const QRegularExpression value("=[^&]*");
    return pairs.replace(value, "=***");
}
