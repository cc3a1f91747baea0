#pragma once

#include "Ui/Screen.h"

/// The portal's activation page. It is given no token.
class KNAccountActiveController : public Screen {
protected:
    void viewDidLoad() override;
};
