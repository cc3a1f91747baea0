#pragma once

#include "Controllers/Base/CredentialsForm.h"

/// First step of a password reset: the portal confirms that a name and an account belong together.
class KNFindPasswordController : public CredentialsForm {
protected:
    void viewDidLoad() override;

private:
    void verify();
    void getUserIDCallBack(bool success, const QString &userID);

    TextField *trueNametextField = nullptr;
    TextField *userNameTextField = nullptr;
};
