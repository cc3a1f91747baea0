#pragma once

#include "Common/Text.h"
#include "Platform/Log.h"
#include "Service/KNContactService.h"
#include "Ui/Painting.h"
