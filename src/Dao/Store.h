#pragma once

#include "Platform/Root.h"
#include "Platform/Sql.h"

/// The one connection to the local database. `Transaction transaction(Store::sharedInstance())` spans its tables.
struct Store : Sql, Shared<Store> {
    Store() : Sql(Root::dataPath("norv_ed.sqlite3")) {}
};
