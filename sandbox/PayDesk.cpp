/*
 * Plays an order service and a wallet, with the orders kept in memory. An order goes from create
 * to signOrder, whose signed text is handed to the wallet page; the page's button posts that text
 * to pay, which marks the order as paid. showWallet and pay both find their order through
 * verified, so an altered text leads to no order. The order list and the fees page show the
 * resulting state.
 */
#include "sandbox/PayDesk.h"

#include "sandbox/AppDesk.h"
#include "sandbox/Page.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace sandbox {

namespace {

const QString orderBase = QStringLiteral("/norv-order/cloud/order/app/");

// leave appends its answer after "&", so return_url has to contain a query already. settle posts
// the page's own query, which includes the signed order, and reports 6002 when the request fails
// or the reply is not JSON.
const QString walletScript = R"html(<script>
const query = new URLSearchParams(location.search);
const leave = answer => location.href = query.get('return_url') + '&' + new URLSearchParams(answer);
const settle = () => fetch('/wallet/pay', {method: 'POST', body: query})
  .then(reply => reply.json()).then(leave, () => leave({resultStatus: 6002}));
</script>)html";

QString escaped(const QString &text)
{
    // Percent-encoding leaves only ASCII, so the conversion from Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

Reply answer(const QString &code, const QJsonValue &result = {})
{
    return Reply::json(QJsonObject{{"code", code}, {"result", result}});
}

QString amountOf(const PayDesk::Order &order)
{
    return "¥" + order.totalFee.toHtmlEscaped();
}

QString cardOf(const PayDesk::Order &order)
{
    // Escaped a second time, now for HTML: the "&" between the URL's fields has to become "&amp;"
    // inside the attribute.
    const QString link = PayDesk::requestUrl(order).toHtmlEscaped();
    return card(row(order.subject.toHtmlEscaped(), order.paid ? tag("已支付") : muted("待支付")) +
                row(muted(order.outTradeNo.toHtmlEscaped()), amountOf(order)) +
                (order.paid ? QString()
                            : "<a class=row id=pay href=\"" + link + "\"><span></span>" + tag("去支付 ›") + "</a>"));
}

} // namespace

PayDesk::PayDesk(School &school) : school_(school)
{
    school.settings["wallet_url"] = school.url("/wallet/checkout");
    school.server.route(orderBase + "create.jhtml", std::bind_front(&PayDesk::create, this));
    school.server.route(orderBase + "payment.jhtml", std::bind_front(&PayDesk::signOrder, this));
    school.routeForIdentity(orderBase + "list.jhtml", [this](const Request &, const Person &me) { return list(me); });
    school.server.route("/wallet/checkout", std::bind_front(&PayDesk::showWallet, this));
    school.server.route("/wallet/pay", std::bind_front(&PayDesk::pay, this));

    school.desk<AppDesk>().addApp("校园服务", "校园缴费", "校服与餐费", "payments", "/apps/fees");
    school.routeForIdentity("/apps/fees", [this](const Request &, const Person &me) {
        // The order shown is a fresh copy for each visit and is not stored. Whether it is paid
        // therefore has to be found among orders_, by the same out_trade_no and the same identity.
        Order due = sampleOrder();
        due.identityId = me.id;
        due.paid = std::ranges::any_of(orders_, [&](const Order &order) {
            return order.paid && order.outTradeNo == due.outTradeNo && order.identityId == me.id;
        });
        return page("校园缴费", cardOf(due));
    });
}

QString PayDesk::requestUrl(const Order &order)
{
    // The values are encoded so that "&" or "=" in a subject cannot split the field list. The
    // order number follows only once there is one, which lets create recognise an order instead of
    // adding another.
    return "norved://Pay_AcceptReq?ReqBody=out_trade_no=" + escaped(order.outTradeNo) +
           "&subject=" + escaped(order.subject) + "&total_fee=" + escaped(order.totalFee) +
           "&iden_id=" + escaped(order.identityId) + (order.number.isEmpty() ? "" : "&order_trade_no=" + order.number);
}

PayDesk::Order *PayDesk::find(const QString &number)
{
    // The pointer leads into orders_, so it should be used before the list changes.
    const auto found = std::ranges::find(orders_, number, &Order::number);
    return found == orders_.end() ? nullptr : &*found;
}

Reply PayDesk::create(const Request &request)
{
    const Order *order = find(request.param("order_trade_no"));
    if (!order) {
        // An absent or non-numeric fee converts to 0 and ends here too, with code "0" and an empty
        // list.
        if (request.param("total_fee").toDouble() <= 0)
            return answer("0", QJsonArray());
        const QString owner = request.param("iden_id");
        // The counter follows the size of the list, not the day, so numbers do not repeat while
        // orders are only appended. The first order on 1 March 2026 is 20260301100001, and the
        // next 20260301100002.
        orders_.append({school_.now().toString("yyyyMMdd") + QString::number(100001 + orders_.size()),
                        request.param("out_trade_no"), request.param("subject"), request.param("total_fee"),
                        owner.isEmpty() ? teacherId : owner});
        order = &orders_.last();
    }
    return answer("0", QJsonArray{QJsonObject{{"order_trade_no", order->number},
                                              {"iden_id", order->identityId},
                                              {"out_trade_no", order->outTradeNo}}});
}

Reply PayDesk::signOrder(const Request &request)
{
    const Order *order = find(request.param("order_trade_no"));
    if (!order || order->paid || request.param("payment_plugin_id") != u"alipayDirectPlugin")
        return answer("1");
    // The field called out_trade_no carries the order's own number here, since that is what
    // verified reads back to find the order.
    const QString text = "out_trade_no=\"" + order->number + "\"&subject=\"" + order->subject + "\"&total_fee=\"" +
                         order->totalFee + '"';
    // The signature is percent-encoded by signatureOf and again with the whole text. Undoing one
    // layer gives exactly the string that verified rebuilds.
    return answer("0", QJsonObject{{"signed_order", escaped(text + signatureOf(text))}});
}

QString PayDesk::signatureOf(const QString &text)
{
    // The key is made on the first signature and then kept: a new one would invalidate the texts
    // already handed out.
    if (!key_)
        key_.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(2048)), EVP_PKEY_free);
    const QByteArray bytes = text.toUtf8();
    QByteArray signature(EVP_PKEY_get_size(key_.get()), 0);
    // Goes in as the room available and comes back as the length written; with a 2048-bit RSA key
    // both are 256 bytes.
    size_t size = signature.size();
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    if (EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, key_.get()) != 1 ||
        EVP_DigestSign(context, reinterpret_cast<uchar *>(signature.data()), &size,
                       reinterpret_cast<const uchar *>(bytes.constData()), bytes.size()) != 1)
        qFatal("PayDesk: cannot sign");
    EVP_MD_CTX_free(context);
    // Base64 may contain "+", "/" and "=", which would not survive in a query unencoded.
    return "&sign=\"" + escaped(signature.toBase64()) + "\"&sign_type=\"RSA\"";
}

PayDesk::Order *PayDesk::verified(const QString &signedOrder)
{
    // Cuts at the last marker, because a subject could contain the same characters. Without a
    // marker the whole string remains, and the comparison below fails.
    const QString text = signedOrder.left(signedOrder.lastIndexOf("&sign=\""));
    // Signing again and comparing works because RSA with its default PKCS #1 padding gives the
    // same signature for the same text and key. The section between the first two quotes is the
    // order number: out_trade_no="20260301100001" yields 20260301100001.
    return signedOrder == text + signatureOf(text) ? find(text.section('"', 1, 1)) : nullptr;
}

Reply PayDesk::list(const Person &caller) const
{
    QString cards;
    for (const Order &order : orders_) {
        // Orders are stored oldest first, so prepending shows the newest on top.
        if (order.identityId == caller.id)
            cards.prepend(cardOf(order));
    }
    return page("我的订单", cards.isEmpty() ? card(muted("还没有订单")) : cards);
}

Reply PayDesk::showWallet(const Request &request)
{
    const Order *order = verified(request.param("order"));
    const QString notice = card("<h2>模拟钱包</h2>" + muted("这是沙盒中的模拟支付，不会产生真实扣款。"));
    // Without a valid order there is no pay button, and the way back reports 4000.
    if (!order)
        return page("模拟钱包",
                    notice + card("订单签名无效") +
                        "<button id=cancel class=plain onclick=\"leave({resultStatus: 4000})\">返回</button>" +
                        walletScript);
    return page("模拟钱包",
                notice +
                    card(row("商品", muted(order->subject.toHtmlEscaped())) + row("订单号", muted(order->number)) +
                         row("签名", tag("已验证")) + row("金额", "<b>" + amountOf(*order) + "</b>")) +
                    "<button id=pay onclick=\"disabled = true; settle()\">付款</button>"
                    "<button id=cancel class=plain onclick=\"leave({resultStatus: 6001})\">取消</button>" +
                    walletScript);
}

Reply PayDesk::pay(const Request &request)
{
    Order *order = verified(request.param("order"));
    // A second payment of the same order gets 4000, just like a text that fails verification.
    if (!order || order->paid)
        return Reply::json(QJsonObject{{"resultStatus", "4000"}});
    order->paid = true;
    // The script turns these fields into query parameters of return_url, so the caller gets the
    // status along with the signed text it had sent.
    return Reply::json(QJsonObject{{"resultStatus", "9000"}, {"result", request.param("order")}});
}

} // namespace sandbox
