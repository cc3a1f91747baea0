#pragma once

#include "Ui/FormScreen.h"

/// One switch a room, which turns its messages on or off. It does not look at the token's age.
class KNMutiChatGroupOptionController : public FormScreen {
protected:
    void viewDidLoad() override;
};
