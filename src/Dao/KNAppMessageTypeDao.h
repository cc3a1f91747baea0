#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNAppMessageType.h"

/// The categories of notices, which all identities share. They only accumulate.
class KNAppMessageTypeDao : public KNBaseDao, public Shared<KNAppMessageTypeDao> {
public:
    KNAppMessageTypeDao() : KNBaseDao("app_message_type", "0") {}

    /// Without an id when the store fails.
    KNAppMessageType getOrCreateType(const QString &name);

protected:
    void createTable() override;
};
