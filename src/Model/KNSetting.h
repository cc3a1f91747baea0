#pragma once

#include "Model/KNBaseModel.h"

/// The local settings of one identity.
struct KNSetting : KNBaseModel {
    /// Do-not-disturb is on for any value but 0.
    qint64 dndSwitch = 0;
    /// The quiet hours, as "HH:mm".
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    qint64 addFriendOption = 0;
    qint64 messageWatchOption = 0;
};
