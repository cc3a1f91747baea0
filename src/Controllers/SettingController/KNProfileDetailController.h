#pragma once

#include "Ui/FormScreen.h"

/// The stored profile, as it is when the screen opens.
class KNProfileDetailController : public FormScreen {
protected:
    void viewDidLoad() override;
};
