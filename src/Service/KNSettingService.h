#pragma once

#include "Dao/KNSettingDao.h"
#include "Service/KNBaseService.h"

/// The selected identity's settings. A setter changes nothing until they have been read once.
class KNSettingService : public KNBaseService, public Shared<KNSettingService> {
public:
    void setDndSwitch(bool on) { settingdao.saveDndSwitch({.dndSwitch = on}); }
    void setStartTime(const QString &time) { settingdao.saveStartTime({.startTime = time}); }
    void setEndTime(const QString &time) { settingdao.saveEndTime({.endTime = time}); }
    void setAddFriendOption(int option) { settingdao.saveAddFriendOption({.addFriendOption = option}); }
    void setMessageWatchOption(int option) { settingdao.saveMessageWatchOption({.messageWatchOption = option}); }

    std::optional<KNSetting> getDndSetting() { return settingdao.getDndSetting(); }
    std::optional<KNSetting> getAddFriendOption() { return settingdao.getAddFriendOption(); }
    std::optional<KNSetting> getMessageWatchOption() { return settingdao.getMessageWatchOption(); }

    /// Sends the add-friend option, and stores it on "200". The other codes are "500", "404" and "0".
    void saveAddFriendOperation(int option, std::function<void(const QString &code)> completionHandler);
    /// Whether a code of `saveAddFriendOperation` reports the option saved.
    static bool isSaved(const QString &code) { return code == u"200"; }

private:
    KNSettingDao &settingdao = KNSettingDao::sharedInstance();
};
