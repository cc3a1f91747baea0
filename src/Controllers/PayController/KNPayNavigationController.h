#pragma once

#include "Controllers/Base/KNNavViewController.h"
#include "Model/KNDirectPayResult.h"

/// Holds the payment flow, and carries its order to the cashier.
class KNPayNavigationController : public KNNavViewController {
public:
    std::optional<KNDirectPayResult> inParam;
    /// Called when the flow goes, by its own buttons or with the root under it.
    std::function<void()> onClosed;

protected:
    void viewDidClose() override
    {
        if (onClosed)
            onClosed();
    }
};
