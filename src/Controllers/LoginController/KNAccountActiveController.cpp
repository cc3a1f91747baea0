#include "Controllers/LoginController/KNAccountActiveController.h"

#include "Common/Endpoints.h"
#include "Ui/WebView.h"

void KNAccountActiveController::viewDidLoad()
{
    setTitle("帐号激活");
    auto *webView = new WebView(this);
    webView->setGeometry(rect());
    webView->load(URL_USER_ACTIVATION);
}
