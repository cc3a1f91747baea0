#pragma once

#include "Model/KNPayResult.h"
#include "Ui/Screen.h"

/// A developer's page that tries the wallet without the order service, on an order that is signed here.
class AlipayViewController : public Screen {
public:
    float TicketTotalprice = 0.01f;

protected:
    void viewDidLoad() override;

private:
    void click();
    void AliplayFunc();
    void onResult(const KNPayResult &result);
};
