/*
 * Pins down the text formats of a payment: which addresses count as a request, how a request body
 * falls into pairs, and how an order is written out. The tables pair each input with its exact
 * result.
 */
#include "Common/PaymentUrl.h"
#include "Model/AlipayOrder.h"
#include "support/TestRoot.h"

using Pairs = QMap<QString, QString>;

TEST(PaymentGrammar, TakesTheBodyAndTheNumberFromARequest)
{
    // An encoded & does not set the number apart, and a fragment is dropped. In the last row the
    // last number, 7, wins: both places that carry 7 leave the body, while 6 stays.
    const std::pair<const char *, PaymentUrl::Request> cases[] = {
        {"?ReqBody=total_fee=1&subject=A&order_trade_no=77", {"total_fee=1&subject=A", "77"}},
        {"/any/path?ReqBody=subject=%E4%B9%A6+1#order_trade_no=5", {"subject=书+1", ""}},
        {"?ReqBody=total_fee%3D1%26order_trade_no%3D77", {"total_fee=1&order_trade_no=77", ""}},
        {":80?ReqBody%3Da=1&ReqBody=b=2", {"a=1&b=2", ""}},
        {"?ReqBody=a=1?order_trade_no=7&order_trade_no=6&order_trade_no=7", {"a=1&order_trade_no=6", "7"}},
    };
    for (const auto &[rest, expected] : cases)
        EXPECT_EQ(PaymentUrl::request(QString("other://Pay_AcceptReq") + rest), expected) << rest;

    for (const char *url : {"", "norved://Pay_AcceptReq", "norved://pay_acceptreq?ReqBody=a=1",
                            "norved://Pay_AcceptReq.example?ReqBody=a=1", "norved://x/Pay_AcceptReq?ReqBody=a=1",
                            "norved://Pay_AcceptReq?x=1&ReqBody=a=1", "norved://Pay_AcceptReq?ReqBody=a=%zz",
                            "norved://Pay_AcceptReq#?ReqBody=a=1", "Pay_AcceptReq?ReqBody=a=1"})
        EXPECT_EQ(PaymentUrl::request(url), std::nullopt) << url;
}

TEST(PaymentGrammar, SplitsABodyIntoItsPairs)
{
    // Quotes vanish from values but stay in keys, and nothing is percent-decoded. Empty pieces are
    // skipped, so "a==1" gives a=1 and replaces a=0, while "a=1=2" has three pieces and is
    // dropped.
    const std::pair<const char *, Pairs> cases[] = {
        {R"(subject="Bo"ok"&"k"= %41)", {{"subject", "Book"}, {"\"k\"", " %41"}}},
        {"&&a=0&a==1&=b=2&", {{"a", "1"}, {"b", "2"}}},
        {"a=1=2&b=&=1&=&c", {}},
    };
    for (const auto &[body, expected] : cases)
        EXPECT_EQ(PaymentUrl::bodyPairs(body), expected) << body;
}

TEST(PaymentGrammar, WritesAnOrderStringAndFreshTradeNumbers)
{
    // An unset field is left out, but a seller set to empty text is still written.
    EXPECT_EQ(AlipayOrder().description(), "");
    EXPECT_EQ((AlipayOrder{.seller = "", .rsaDate = "a\"&b", .appID = "1", .extraParams = {{"k", "v"}}}.description()),
              R"(&seller_id=""&sign_date="a"&b"&app_id="1"&k="v")");
    EXPECT_THAT(AlipayOrder::generateTradeNO().toStdString(), testing::MatchesRegex("[0-9A-Z]{15}"));
    EXPECT_NE(AlipayOrder::generateTradeNO(), AlipayOrder::generateTradeNO());
}
