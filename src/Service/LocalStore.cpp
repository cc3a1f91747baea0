#include "Service/LocalStore.h"

#include "Dao/Store.h"
#include "Platform/MainQueue.h"

LocalStoreState openLocalStore()
{
    const Store &store = Store::sharedInstance();
    return {store.keptFile, store.problem.has_value()};
}

void checkLocalStore(std::function<void()> tellDamage)
{
    Store &store = Store::sharedInstance();
    // Damage is found inside a statement, which may run in the middle of a screen's work.
    store.onDamaged = [tellDamage = std::move(tellDamage)] { MainQueue::post(tellDamage); };
    if (store.isDamaged())
        store.onDamaged();
    store.startCheck();
}
