#pragma once

#include "Dao/KNContactDao.h"
#include "Dao/KNSelectNodeDao.h"
#include "Service/KNSelectNodeService.h"
#include "View/TreeTableView.h"

// The picker walks the tree through KNSelectNodeDao; KNContactDao is reached through a service's header.
inline bool knows(qint64 id)
{
    return KNContactDao::sharedInstance().findContact(id).has_value();
}
inline void forget()
{
    KNSelectNodeDao::sharedInstance().clearSelection(); // not KNContactDao
}
