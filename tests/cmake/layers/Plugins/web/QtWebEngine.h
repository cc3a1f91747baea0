#pragma once

#include "Common/Text.h"
#include "Platform/Guarded.h"
#include "Ui/Screen.h"
#include "Ui/WebEngine.h"
