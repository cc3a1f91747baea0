#pragma once

#include "Dao/KNContactDao.h"
#include "Dao/KNSelectNodeDao.h"
#include "Service/KNSelectNodeService.h"
#include "View/TreeTableView.h"
