#pragma once

#include "Controllers/PayController/PayForm.h"

/// The payment confirmation screen: the cashier's layout, without an order and with controls that do nothing.
class KNResetPwdVerifyController : public PayForm {
public:
    KNResetPwdVerifyController() { setTitle("确认订单"); }
};
