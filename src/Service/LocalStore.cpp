#include "Service/LocalStore.h"

#include "Dao/Store.h"

LocalStoreState openLocalStore()
{
    const Store &store = Store::sharedInstance();
    return {store.keptFile, store.problem.has_value()};
}
