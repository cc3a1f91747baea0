#pragma once

#include "Controllers/Base/KNNavViewController.h"

/// Holds the two screens of the password reset.
class KNResetPwdNavigationController : public KNNavViewController {};
