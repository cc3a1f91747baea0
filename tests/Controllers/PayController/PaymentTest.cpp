/*
 * Runs whole payments through the app against a sandbox server and a wallet web page. A request
 * address creates an order and opens the cashier, confirming there fetches a signed order and
 * opens the wallet, and the wallet's answer comes back as another address through the same entry
 * point. One pending request is held from the sending of the order until its screens go, and most
 * tests check when it is set and cleared. Replies are held and released to let other events happen
 * in between.
 */
#include "Common/Deployment.h"
#include "Controllers/LoginController/KNLoginController.h"
#include "Controllers/MainController/KNTabBarViewController.h"
#include "Controllers/PayController/AlipayViewController.h"
#include "Controllers/PayController/KNPayCashierController.h"
#include "Controllers/PayController/WalletController.h"
#include "Controllers/Storyboard.h"
#include "Platform/Defaults.h"
#include "Platform/Files.h"
#include "Platform/SingleInstance.h"
#include "support/WebPage.h"

#include <QCoreApplication>
#include <QProcess>
#include <QUrlQuery>

namespace {

// The quotes around A100 are part of the request and must be gone by the time the order is shown
// or sent. The + is literal, so the subject reads 校服+1 and not "校服 1".
const QString requestUrl = R"(norved://Pay_AcceptReq?ReqBody=out_trade_no="A100"&subject=%E6%A0%A1%E6%9C%8D+1)"
                           "&total_fee=0.01&order_trade_no=N1";
const QString alreadyPending = "当前已存在一个正在支付的订单";

// Drives a payment from outside the screens: by address, by wallet answer or from a second
// process. The page is built from app, so app has to be declared first.
struct Payment : testing::Test {
    TestApp app;
    WebPage page{app};

    void open(const QString &url = requestUrl)
    {
        app.delegate().urlEntry.openURL(url);
        app.settle();
    }
    bool isPending() const { return app.delegate().urlEntry.inParam_KNDirectPayResult.has_value(); }
    /// A value in the address of the wallet page that is open.
    QString walletWasGiven(const QString &name) const
    {
        // Gives an empty string when the wallet is not the top screen, so a caller must have
        // opened it first.
        const auto *wallet = app.top<WalletController>();
        return wallet ? QUrlQuery(QUrl(wallet->address)).queryItemValue(name, QUrl::FullyDecoded) : QString();
    }
    // Joins the status with &, so the return address must already carry a query. The status then
    // arrives the way a real answer does, through openURL.
    void walletAnswers(const QString &status) { open(walletWasGiven("return_url") + "&resultStatus=" + status); }
    void launch(QProcess &client, const QString &url) const
    {
        // The program is expected beside the test binary. It gets the test's own data directory,
        // which makes the two compete for the same instance.
        client.start(QCoreApplication::applicationDirPath() + "/norved",
                     {"--config", app.school.writeSettings(), "--data-dir", Root::dataDirectory(), url});
    }
    void sendFromAnotherProcess(const QString &url) const
    {
        QProcess sender;
        launch(sender, url);
        // QProcess::waitForFinished would block this thread, and with it the listener that has to
        // take the address when the test itself is the first instance.
        ASSERT_TRUE(waitFor([&] { return sender.state() == QProcess::NotRunning; }, 60'000));
        EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    }
};

} // namespace

TEST_F(Payment, AnotherProcessAsksAndTheOrderIsPaidInTheWalletAndReceipted)
{
    SingleInstance instance(Root::dataDirectory());
    // The claim comes before the sender starts; otherwise the sender would find no first instance
    // and become one itself.
    ASSERT_EQ(instance.claim({}), SingleInstance::Outcome::First);
    instance.listen([this](const QString &url) { app.delegate().urlEntry.openURL(url); });
    // Neither group nor others may write to the socket, because whoever can write to it can hand
    // the app a payment request.
    EXPECT_FALSE(QFile::permissions(Root::dataPath("instance.socket")) & (QFile::WriteGroup | QFile::WriteOther));
    app.signIn();

    sendFromAnotherProcess(requestUrl);
    ASSERT_TRUE(app.shows("收银台"));
    EXPECT_THAT(app.texts(), testing::IsSupersetOf({"A100", "校服+1", "¥0.01"}));
    // The number N1 has been cut out of the body and is sent as a field of its own.
    EXPECT_EQ(app.server.last("create.jhtml").form,
              (sandbox::Fields{
                  {"order_trade_no", "N1"}, {"out_trade_no", "A100"}, {"subject", "校服+1"}, {"total_fee", "0.01"}}));

    app.tap("确认支付");
    // From here on the number is the one the platform gave the order, no longer the N1 of the
    // request.
    EXPECT_EQ(app.server.last("payment.jhtml").form,
              (sandbox::Fields{{"payment_plugin_id", "alipayDirectPlugin"}, {"order_trade_no", "20260316100001"}}));
    ASSERT_TRUE(page.shows("已验证"));
    page.tap("#pay");
    ASSERT_TRUE(app.shows("支付成功"));
    EXPECT_THAT(app.texts(), testing::IsSupersetOf({"支付凭证", "支付宝支付", "¥0.01", "校服+1", "A100",
                                                    "20260316100001", "2026-03-16 10:30:00"}));
    // Escape must not leave the result page: the payment stays pending until 完成 is tapped.
    app.press(Qt::Key_Escape);
    EXPECT_TRUE(isPending());
    app.tap("完成");
    EXPECT_FALSE(isPending());

    EXPECT_TRUE(app.logged("KNPayCashierController:支付请求返回:9000"));
    // The log may name the status but not the amount, the subject in plain or encoded form, or
    // parts of the signed order.
    for (const char *value : {"0.01", "校服", "%E6%A0%A1", "sign_type", "payment="})
        EXPECT_FALSE(app.logged(value)) << value;

    app.tap("我");
    app.tap("我的订单");
    EXPECT_TRUE(page.shows("已支付"));
}

TEST_F(Payment, AColdStartWithARequestSignsNobodyInAndTakesLaterAddresses)
{
    app.signIn();
    // Automatic login is allowed again and the earlier requests are forgotten, so a count of zero
    // below shows that the request itself kept the new process from signing in.
    Defaults::setFlag("notAutoLogin", false);
    app.server.forgetRequests();
    QProcess first;
    QString output;
    const auto logs = [&](const QString &piece) {
        // Reading empties the process's buffer, so the pieces are gathered in output. A line that
        // arrives in two parts, or ahead of the one awaited, is still found.
        return waitFor([&] { return (output += first.readAllStandardError()).contains(piece); }, 60'000);
    };
    launch(first, requestUrl);
    EXPECT_TRUE(logs("directPayToRemote")) << output.toStdString();
    // This sender must hand its address over and exit with 0 while the first process goes on
    // running.
    sendFromAnotherProcess("norved://Elsewhere");
    EXPECT_TRUE(logs("第三方APP URL呼入=norved://Elsewhere"));
    EXPECT_EQ(app.server.count("oauth/token"), 0);

    // What a killed instance leaves behind does not keep the next one out.
    first.kill();
    first.waitForFinished();
    EXPECT_EQ(SingleInstance(Root::dataDirectory()).claim({}), SingleInstance::Outcome::First);
}

TEST_F(Payment, AWebAppsLinkOpensTheCashierAndAnOrderGivenUpCanBeTakenUpAgain)
{
    app.signIn();
    app.tap("应用");
    app.tap("校园缴费");
    ASSERT_TRUE(page.shows("春季校服"));
    page.tap("#pay");
    ASSERT_TRUE(app.shows("¥128.00"));
    app.tap("取消支付");
    app.tap("确定");
    app.tap("返回");

    app.tap("我");
    app.tap("我的订单");
    ASSERT_TRUE(page.shows("待支付"));
    page.tap("#pay");
    ASSERT_TRUE(app.shows("春季校服"));
    // Taking the order up again sends the number it was given the first time, so no second order
    // arises.
    EXPECT_EQ(app.server.last("create.jhtml").param("order_trade_no"), "20260316100001");
}

TEST_F(Payment, AnOrderThatIsNotCreatedSaysWhyAndBlocksNothing)
{
    const char *unavailable = "云支付平台暂时无法提供支付服务，请稍候重试",
               *unknown = "云支付平台无法识别和处理此支付请求";
    // A failed transfer, a status of 500 even with a good body, a code such as "00" or a body that
    // is not JSON all count as unavailable. Where the code is 0, as number or text, but the result
    // is not a list with an order in it, the request counts as unknown.
    const std::pair<sandbox::Reply, const char *> cases[] = {
        {sandbox::Reply::broken(), unavailable},
        {{500, R"({"code":"0","result":[{"order_trade_no":"1"}]})"}, unavailable},
        {{200, R"({"code":"00","result":[{"order_trade_no":"1"}]})"}, unavailable},
        {{200, "<html>"}, unavailable},
        {{200, R"({"code":0,"result":[]})"}, unknown},
        {{200, R"({"code":"0","result":{"order_trade_no":"1"}})"}, unknown},
    };
    // Each turn opens a new request, which works only if the failure before it cleared the pending
    // one.
    for (const auto &[reply, message] : cases) {
        app.server.replace("create.jhtml", reply);
        open();
        EXPECT_TRUE(app.shows(message)) << reply.body.toStdString();
        app.tap("我知道了");
        EXPECT_TRUE(app.lacks("正在生成订单"));
    }
    // The platform may also give the number as a JSON number.
    app.server.answer("create.jhtml", R"({"code":0,"result":[{"order_trade_no":7}]})");
    open("norved://Pay_AcceptReq?ReqBody=order_trade_no%3DZ");
    // The encoded = keeps Z inside the body, so it is not taken as the order's number and the
    // field goes out empty.
    EXPECT_EQ(app.server.last("create.jhtml").body, "order_trade_no=");
    EXPECT_TRUE(app.top<KNPayCashierController>());
    EXPECT_TRUE(app.lacks("¥"));
}

TEST_F(Payment, OneRequestIsPendingFromItsSendingUntilItsScreensGo)
{
    app.tap("忘记密码");
    // Held before the request is sent, so that the second one arrives while the first has no reply
    // yet.
    app.server.hold("create.jhtml");
    open();
    EXPECT_TRUE(app.shows("正在生成订单..."));
    open();
    EXPECT_TRUE(app.shows(alreadyPending));
    app.tap("我知道了");
    app.server.release("create.jhtml");
    ASSERT_TRUE(app.shows("收银台"));

    // Even a refused request turns automatic login off again, yet it sends nothing: the count of
    // created orders stays at 1.
    Defaults::setFlag("notAutoLogin", false);
    open();
    EXPECT_TRUE(app.shows(alreadyPending));
    app.tap("我知道了");
    EXPECT_EQ(Defaults::flag("notAutoLogin"), true);
    EXPECT_EQ(app.server.count("create.jhtml"), 1);

    app.tap("确认支付");
    // Replacing the root takes the cashier and the wallet away together. That must end the pending
    // request without reporting an aborted payment, and the next request must get as far as the
    // wallet.
    app.delegate().resetRootToStartView();
    EXPECT_TRUE(app.lacks("支付已中止"));
    open();
    app.tap("确认支付");
    EXPECT_TRUE(app.top<WalletController>());
}

TEST_F(Payment, ASignInThatEndsUnderTheCashierLandsWhenThePaymentIsOver)
{
    // The order matters: the sign-in has to be waiting for its reply when the cashier opens, and
    // the reply is let go only once the cashier is on top.
    const auto underTheCashier = [&](const QString &held, const std::function<void()> &signIn) {
        app.server.hold(held);
        signIn();
        open();
        ASSERT_TRUE(app.shows("收银台"));
        app.server.release(held);
        app.settle();
    };
    const auto typeAndTapLogin = [&] {
        app.fill("用户名", "teacher");
        app.fill("密码", "123456");
        app.tap("登录");
    };
    const auto giveUp = [&] {
        // The finished sign-in must not have replaced the cashier or dropped the order.
        EXPECT_TRUE(app.top<KNPayCashierController>() && isPending());
        EXPECT_TRUE(app.shows("A100"));
        app.tap("取消支付");
        app.tap("确定");
    };
    const auto isSignedIn = [&] { return dynamic_cast<KNTabBarViewController *>(app.window().root()) != nullptr; };

    // The first round is a sign-in that fails: its alert appears over the cashier, and the login
    // screen is still there afterwards. The next two succeed, one by choosing an identity and one
    // by automatic login after a restart.
    app.server.fail("oauth/token");
    underTheCashier("oauth/token", typeAndTapLogin);
    app.tap("OK");
    giveUp();
    EXPECT_TRUE(app.top<KNLoginController>());
    app.server.restore("oauth/token");

    typeAndTapLogin();
    underTheCashier("selectIdentity", [&] { app.tap("教师-" + sandbox::schoolName); });
    giveUp();
    EXPECT_TRUE(isSignedIn());

    Defaults::setFlag("notAutoLogin", false);
    underTheCashier("oauth/token", [&] { app.restart(); });
    giveUp();
    EXPECT_TRUE(isSignedIn());
    // One order for each of the three rounds.
    EXPECT_EQ(app.server.count("create.jhtml"), 3);
}

TEST_F(Payment, EveryOtherEndOfAPaymentShowsItsTextAndKeepsTheOrder)
{
    const QString busy = "亲，可能是付款时网络繁忙", failed = "亲，支付已被中止", cancelled = "亲，支付已中止";
    // Every end brings the user back to the cashier with the order still pending, which is why the
    // next one can start by confirming again without a new request.
    const auto endsWith = [&](const QString &message, const std::function<void()> &inWallet) {
        app.tap("确认支付");
        inWallet();
        EXPECT_TRUE(app.shows(message));
        app.tap("知道了");
        EXPECT_TRUE(app.top<KNPayCashierController>() && isPending());
        EXPECT_TRUE(app.lacks("亲，"));
    };
    const auto cancelOnPage = [&](const QString &showing) {
        ASSERT_TRUE(page.shows(showing));
        page.tap("#cancel");
    };
    open();
    endsWith(cancelled, [&] { cancelOnPage("已验证"); });
    // Escape in the wallet counts as a cancellation, just like the button on the page.
    endsWith(cancelled, [&] { app.press(Qt::Key_Escape); });
    endsWith(busy, [&] { walletAnswers("8000"); });

    app.tap("确认支付");
    walletAnswers("9001");
    // A status of 9001 returns to the cashier with no text at all.
    EXPECT_TRUE(app.lacks("亲，") && app.lacks("正在努力加载数据") && app.top<KNPayCashierController>());

    // This answer stays in force for the rest of the test. The wallet page rejects the signature,
    // and cancelling there reads as an aborted payment rather than a cancelled one.
    app.server.answer("payment.jhtml",
                      R"({"code":0,"result":{"signed_order":"out_trade_no=%2220260316100001%22&sign=%22AA%22"}})");
    endsWith(failed, [&] { cancelOnPage("订单签名无效"); });
    app.server.fail("wallet/checkout");
    // Nothing needs doing in the wallet: the page fails to load and the text appears by itself.
    endsWith(busy, [] {});
    // Cleared last, since no wallet can open without its address.
    Deployment::sharedInstance().walletUrl.clear();
    endsWith(failed, [] {});
}

TEST_F(Payment, OnlyTheReturnAddressOfThePaymentUnderWayCounts)
{
    open();
    // No wallet is open yet, so this success must have no effect.
    open("norved://safepay/?resultStatus=9000");
    app.tap("确认支付");
    // Kept from the first attempt to be replayed during the second.
    const QString earlier = walletWasGiven("return_url");
    app.tap("关闭");
    app.tap("知道了");

    app.tap("确认支付");
    ASSERT_TRUE(page.shows("已验证"));
    // Three addresses that must not count: the one of the closed attempt, the right one without a
    // status, and a bare one that the page itself goes to. The wallet has to be showing still
    // before the real answer is given.
    open(earlier + "&resultStatus=9000");
    open(walletWasGiven("return_url"));
    page.navigate("norved://safepay/?resultStatus=9000");
    ASSERT_TRUE(page.shows("已验证"));
    walletAnswers("9000");
    EXPECT_TRUE(app.top<KNPayNoticeResultController>());
    EXPECT_EQ(app.log.filter("reslut = ").size(), 2);
}

TEST_F(Payment, TheOtherWayStartsNothingAndAFailedSigningOffersToLeave)
{
    open();
    app.tap("财付通");
    // The mark and the chosen way share a parent, which shows that the mark moved to that row.
    EXPECT_EQ(app.find("已选择")->parent(), app.find("财付通")->parent());
    app.tap("确认支付");
    EXPECT_EQ(app.server.count("payment.jhtml"), 0);
    app.tap("支付宝");

    // A code other than 0 fails even with an order present; so does a missing order, and so does
    // one with a broken percent escape.
    for (const char *body : {R"({"code":"1","result":{"signed_order":"a"}})", R"({"code":"0","result":{}})",
                             R"({"code":"0","result":{"signed_order":"%zz"}})"}) {
        app.server.answer("payment.jhtml", body);
        app.tap("确认支付");
        EXPECT_TRUE(app.shows("亲，加载数据失败了。")) << body;
        app.tap("取消");
        EXPECT_TRUE(isPending());
    }
    // The last bad answer is still in force. This time the other button is taken, which ends the
    // flow and, with nobody signed in, leads to the login screen.
    app.tap("确认支付");
    app.tap("知道了");
    EXPECT_FALSE(isPending());
    EXPECT_TRUE(app.top<KNLoginController>());
}

TEST_F(Payment, LeavingEndsTheFlowAndLeavesOneTabBarForSomeoneSignedIn)
{
    app.signIn();
    app.tap("我");
    // Kept to show that leaving returns to this very screen and not to a new one like it.
    const Screen *before = app.window().topScreen();
    open();
    // The reply is still out when the user leaves. Released afterwards, it must not open a wallet
    // on top of the screen returned to.
    app.server.hold("payment.jhtml");
    app.tap("确认支付");
    app.tap("取消支付");
    // Declining the confirmation keeps the payment.
    app.tap("取消");
    EXPECT_TRUE(isPending());
    app.tap("取消支付");
    app.tap("确定");
    app.server.release("payment.jhtml");
    app.settle();
    EXPECT_EQ(app.window().topScreen(), before);

    open();
    app.tap("返回首页");
    app.tap("确定");
    EXPECT_FALSE(isPending());
    EXPECT_EQ(app.window().topScreen()->tabBarController()->selectedIndex(), KNTabBarViewController::Messages);
    app.server.forgetRequests();
    app.advance(20'000);
    // A tab bar left over from before would ask as well, and the count would be 2.
    EXPECT_EQ(app.server.count("getRequestCount"), 1);
}

TEST_F(Payment, TheResultPageWordsEachStatus)
{
    const auto show = [this](const PayResultInParam &result) {
        // The result is set before the screen shows, with no payment behind it, so the amount is a
        // bare ¥.
        app.open<KNPayNoticeResultController>([&](auto &screen) { screen.inParam_PayResult = result; });
        return app.texts();
    };
    const QString busy =
        "支付失败，可能是付款时网络繁忙，导致付款时暂时无法获取付款结果，您可以打开支付宝账单，查看交易状态。";
    const std::pair<QString, QString> cases[] = {{"8000", busy},
                                                 {"6002", busy},
                                                 {"4000", "支付失败，已取消付款"},
                                                 {"6001", "支付失败，已取消付款"},
                                                 {"", "支付失败"}};
    for (const auto &[status, message] : cases)
        EXPECT_THAT(show({.payWay = "alipayDirectPlugin", .resultObj = KNPayResult{status}}),
                    testing::IsSupersetOf(QStringList{message, "订单信息", "¥"}));
    const QStringList bare = {"支付结果", "完成"};
    // Without a result, or for the other way of paying even with 9000, the page holds nothing but
    // its title and its button.
    EXPECT_EQ(show({.payWay = "alipayDirectPlugin"}), bare);
    EXPECT_EQ(show({.payWay = "tenpayDirectPlugin", .resultObj = KNPayResult{"9000"}}), bare);
}

TEST_F(Payment, TheConfirmationScreenActsOnNothing)
{
    open();
    Screen *screen = Storyboard::instantiate("knResetPwdVerifyController");
    app.window().topScreen()->navigationController()->pushViewController(screen);
    // These controls lead somewhere on the cashier; here a tap must change neither the screen nor
    // the pending payment.
    for (const char *control : {"支付宝", "确认支付", "取消支付", "确定"})
        app.tap(control);
    EXPECT_TRUE(app.window().topScreen() == screen && isPending());
    EXPECT_TRUE(app.lacks("A100"));
    EXPECT_EQ(app.server.count("payment.jhtml"), 0);
    // The way on to the result page still works, but no result is passed along it.
    screen->performSegue("toKNPayNoticeResultController");
    EXPECT_TRUE(app.shows("完成") && app.lacks("¥"));
}

TEST_F(Payment, TheTestPageSignsWhatOpensslVerifiesAndPaysNothingWithoutAKey)
{
    app.window().topScreen()->navigationController()->pushViewController(
        Storyboard::instantiate("alipayViewController"));
    // With no merchant key set, signing fails and the page stays where it is.
    app.tap("支付宝支付");
    EXPECT_TRUE(app.logged("rsa_private read error : private key is NULL"));
    ASSERT_TRUE(app.top<AlipayViewController>());

    const QString key = app.scratchPath("key.pem"), text = app.scratchPath("text"), sign = app.scratchPath("sign");
    ASSERT_EQ(QProcess::execute("openssl", {"genrsa", "-out", key, "2048"}), 0);
    // Split at "-----", a PEM file has the base64 text as its third piece, after an empty one and
    // the BEGIN label; the key is wanted without line breaks.
    Deployment::sharedInstance().merchantPrivateKey = QString(*Files::read(key)).section("-----", 2, 2).remove('\n');
    app.tap("支付宝支付");
    const QString order = walletWasGiven("order");
    // The first group is everything before &sign=, which is exactly the text that was signed; the
    // second is the signature.
    const auto parts =
        QRegularExpression(R"re(^(partner="MERCHANT_ID"&seller_id="MERCHANT_ID"&out_trade_no="\w{15}")re"
                           R"re(&subject="茄子"&body="\S+"&total_fee="0\.01"&notify_url="\S+")re"
                           R"re(&service="mobile.securitypay.pay"&payment_type="1"&_input_charset="utf-8")re"
                           R"re(&it_b_pay="30m"&show_url="[^"]+")&sign="([\w%]+)"&sign_type="RSA"$)re")
            .match(order);
    ASSERT_TRUE(parts.hasMatch()) << order.toStdString();
    Files::write(text, parts.captured(1).toUtf8());
    // Percent-encoding was applied last, so it comes off before the base64.
    Files::write(sign, QByteArray::fromBase64(QByteArray::fromPercentEncoding(parts.captured(2).toLatin1())));
    // openssl derives the public key from the private one for -prverify and exits with 0 only if
    // the signature fits.
    EXPECT_EQ(QProcess::execute("openssl", {"dgst", "-sha1", "-prverify", key, "-signature", sign, text}), 0);

    walletAnswers("9000");
    // A success leaves this page open for another payment, while the cancellation after it ends at
    // the login screen.
    app.tap("支付宝支付");
    walletAnswers("6001");
    EXPECT_TRUE(app.logged("用户中途取消") && app.top<KNLoginController>());
    EXPECT_FALSE(app.logged("茄子"));
}
