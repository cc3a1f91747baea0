#pragma once

#include "Dao/KNBaseDao.h"
#include "Model/KNSetting.h"

/// One row of local settings an identity, made by the first read. Each call touches only the fields it names.
class KNSettingDao : public KNBaseDao, public Shared<KNSettingDao> {
public:
    KNSettingDao() : KNBaseDao("setting", "1") {}

    void ensureSettingRow();

    void saveDndSwitch(const KNSetting &setting);
    void saveStartTime(const KNSetting &setting);
    void saveEndTime(const KNSetting &setting);
    void saveAddFriendOption(const KNSetting &setting);
    void saveMessageWatchOption(const KNSetting &setting);

    std::optional<KNSetting> getDndSetting();
    std::optional<KNSetting> getAddFriendOption();
    std::optional<KNSetting> getMessageWatchOption();

protected:
    void createTable() override;

private:
    void save(const std::string &column, const SqlValue &value);
    std::optional<KNSetting> read(const std::string &columns, KNSetting (*reader)(const SqlRow &));
};
