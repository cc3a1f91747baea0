/*
 * Loads the wallet's page and judges each navigation in shouldStartLoad: a wallet return goes on
 * to the URL entry, and other schemes than web and about: are refused. address and onGivenUp must
 * be set before the screen loads, as both are used unchecked.
 */
#include "Controllers/PayController/WalletController.h"

#include "Controllers/AppDelegate.h"
#include "Model/KNPayResult.h"
#include "Platform/Http.h"
#include "Ui/Spinner.h"
#include "Ui/WebView.h"

void WalletController::viewDidLoad()
{
    setTitle("付款");
    navigationBar()->setLeftItems({Button::barItem("关闭", [this] { dismiss(); })});

    auto *webView = new WebView(this);
    webView->setGeometry(rect());
    auto *spinner = new Spinner(this, Theme::secondary, 26);
    spinner->move(rect().center() - spinner->rect().center());
    spinner->startAnimating();

    webView->delegate.shouldStartLoad = [this](const QString &wanted) { return shouldStartLoad(wanted); };
    webView->delegate.didFinishLoad = [this, spinner](bool ok) {
        if (isClosed())
            return;
        spinner->stopAnimating();
        if (!ok && !lastWasRefused_)
            onGivenUp(PAY_STATUS_NO_NETWORK);
    };
    webView->load(address);
}

void WalletController::viewDidClose()
{
    // This also runs after a payment that was answered. WalletKit has cleared its payment id by
    // then and ignores the status.
    onGivenUp(PAY_STATUS_CANCELLED);
}

bool WalletController::shouldStartLoad(const QString &wanted)
{
    lastWasRefused_ = !Http::isWebAddress(wanted) && !wanted.startsWith("about:");
    if (PaymentUrl::walletReturn(wanted))
        AppDelegate::sharedInstance().urlEntry.openURL(wanted);
    return !lastWasRefused_;
}
