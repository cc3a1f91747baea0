#pragma once

#include "Dao/KNBaseDao.h"

/// The store of last-update stamps; it has no table of its own.
class KNLastUpdateInfoDao : public KNBaseDao, public Shared<KNLastUpdateInfoDao> {
public:
    KNLastUpdateInfoDao() : KNBaseDao("dbVersion", "1") {}
};
