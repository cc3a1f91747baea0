#pragma once

#include <functional>

/// When the token is older than twelve hours, starts a silent re-login and answers true. If that succeeds `renewed`
/// runs; if it fails, an alert leads back to the login screen. Screens that load meanwhile share the one re-login.
bool checkExpiredLogin(std::function<void()> renewed = {});
