#pragma once

#include "Model/KNMessage.h"
#include "Service/KNMessageService.h"
#include "Ui/Label.h"
#include <Controllers/Storyboard.h>
#include <QtCore/QString>
