#pragma once

#include "Ui/Screen.h"

/// The three pages of the first run.
class WalkthroughController : public Screen {
public:
    std::function<void(int page)> onPageChanged;

    bool goBack() override;

protected:
    void viewDidLoad() override;
};
