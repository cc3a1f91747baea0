#pragma once

#include "Controllers/Base/CredentialsForm.h"

/// Second step of a password reset: the new password, twice.
class KNModiPasswordController : public CredentialsForm {
public:
    /// From the first step; without it the button does nothing.
    std::optional<QString> userID;

protected:
    void viewDidLoad() override;

private:
    void save();

    TextField *newPasswordtextField = nullptr;
    TextField *confirmPasswordTextField = nullptr;
};
