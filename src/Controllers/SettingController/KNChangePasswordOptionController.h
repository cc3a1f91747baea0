#pragma once

#include "Controllers/Base/CredentialsForm.h"

/// The old password once and the new one twice.
class KNChangePasswordOptionController : public CredentialsForm {
protected:
    void viewDidLoad() override;

private:
    void submitChangePassword();

    TextField *oldPassWord = nullptr;
    TextField *newPassWord = nullptr;
    TextField *rePassWord = nullptr;
};
