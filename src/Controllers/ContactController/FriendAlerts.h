#pragma once

#include "Service/KNPartlyContactService.h"
#include "Ui/Alert.h"

/// What the card and the find-friend screen both tell the user.
namespace FriendAlerts {

inline void showFailure()
{
    Alert::show("操作失败,请稍后重试.");
}

inline void showDecided(QLatin1String decision)
{
    Alert::show(decision == DECISION_ACCEPT ? "已接受该好友的添加请求." : "已拒绝该好友的添加请求.");
}

} // namespace FriendAlerts
