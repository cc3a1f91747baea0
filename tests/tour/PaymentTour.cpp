/*
 * Pays one school fee from the request page through cashier and wallet to the receipt, then looks
 * for a paid entry in the orders.
 */
#include "Controllers/PayController/AlipayViewController.h"
#include "Controllers/PayController/KNResetPwdVerifyController.h"
#include "support/WebPage.h"

TEST(Tour, Payment)
{
    TestApp app;
    const WebPage page(app);
    app.signIn();
    app.tap("应用");
    app.tap("校园缴费");
    // ASSERT ends the test here on failure, since the later taps need this page.
    ASSERT_TRUE(page.shows("春季校服"));
    page.screenshot("payment-request");
    page.tap("#pay");
    ASSERT_TRUE(app.shows("收银台"));
    app.screenshot("payment-cashier");
    app.tap("确认支付");
    ASSERT_TRUE(page.shows("模拟钱包"));
    page.screenshot("payment-wallet");
    // The wallet's button has the same selector as the fee page's, so the check for 模拟钱包 must come
    // first.
    page.tap("#pay");
    ASSERT_TRUE(app.shows("支付成功"));
    app.screenshot("payment-receipt");
    app.tap("完成");

    app.tap("返回");
    app.tap("我");
    app.tap("我的订单");
    ASSERT_TRUE(page.shows("已支付"));
    page.screenshot("payment-orders");

    app.tap("返回");
    app.tap("设置");

    // Nothing in the app opens these two, so the tour pushes them.
    app.open<KNResetPwdVerifyController>();
    app.screenshot("payment-confirmation");
    app.tap("返回");
    app.open<AlipayViewController>();
    app.screenshot("payment-test-page");
}
