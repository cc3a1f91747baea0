#pragma once

#include "Controllers/Base/KNBaseViewController.h"
#include "Ui/WebView.h"

/// Shows one web page, without controls of its own.
class KNSSQWebController : public KNBaseViewController {
public:
    /// Read once, when the screen loads.
    QString url;
    WebView *const webView = new WebView(this);

protected:
    void viewDidLoad() override
    {
        if (!url.isEmpty())
            webView->load(url);
    }
    void layoutSubviews() override { webView->setGeometry(rect()); }
};
