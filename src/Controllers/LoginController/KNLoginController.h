#pragma once

#include "Service/KNLoginService.h"
#include "Ui/Screen.h"

class SubmitButton;
class TextField;

/// The login screen, which also signs in by itself when it may.
class KNLoginController : public Screen {
public:
    static constexpr auto login = KNLoginService::login;
    static constexpr auto autoLogin = KNLoginService::reLogin;
    static constexpr auto reLogin = KNLoginService::reLogin;
    static constexpr auto isTokenExpired = KNLoginService::isTokenExpired;

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;

private:
    void showWalkthrough();
    void doLogin();
    void loginCallBack(bool success);
    void selectIdentity(const QString &identityId);

    TextField *userNameTextField = nullptr;
    TextField *passWordTextField = nullptr;
    SubmitButton *loginButton = nullptr;
    Button *accountActiveButton = nullptr;
    Button *forgetPasswordButton = nullptr;
};
