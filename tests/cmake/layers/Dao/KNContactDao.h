#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNContact.h"
#include "Ui/Theme.h"
