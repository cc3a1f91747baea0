#pragma once

#include "Ui/NavigationController.h"

/// The navigation controller of the app's flows.
class KNNavViewController : public NavigationController {};
