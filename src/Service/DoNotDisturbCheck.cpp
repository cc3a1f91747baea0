/*
 * Compares the clock with the stored quiet hours and turns each change into one bind or unbind of
 * the push token. The times are compared as minutes since midnight, and the last result is kept
 * between checks. The test for a room stands apart and reads only that room's setting.
 */
#include "Service/DoNotDisturbCheck.h"

#include "Common/Time.h"
#include "Service/KNMutiChatGroupService.h"
#include "Service/KNSettingService.h"
#include "Service/KNXMPPStreamDelegate.h"

void DoNotDisturbCheck::check(KNXMPPStreamDelegate &client)
{
    const auto quiet = client.isAuthenticated() ? checkTime() : std::nullopt;
    // Returning before the exchange when there is no result keeps the last state for the next
    // check.
    if (!quiet || std::exchange(lastCheck_, quiet) == quiet)
        return;
    if (*quiet)
        client.unbindPushToken();
    else
        client.bindPushToken();
}

std::optional<bool> DoNotDisturbCheck::checkTime()
{
    const auto setting = KNSettingService::sharedInstance().getDndSetting();
    if (!setting)
        return {};
    const auto start = timeStr2Int(setting->startTime.value_or("")), end = timeStr2Int(setting->endTime.value_or(""));
    if (setting->dndSwitch == 0 || !start || !end)
        return false;
    const qint64 now = *timeStr2Int(formatDate("HH:mm"));
    const bool spansMidnight = *start > *end;
    // 22:00 to 07:00 is 1320 to 420, so 23:00 (1380) passes by the start and 06:00 (360) by the
    // end.
    return spansMidnight ? now >= *start || now <= *end : now >= *start && now <= *end;
}

std::optional<qint64> DoNotDisturbCheck::timeStr2Int(const QString &time)
{
    const auto hours = parseInteger(time.section(':', 0, 0)), minutes = parseInteger(time.section(':', 1));
    return hours && minutes ? std::optional(*hours * 60 + *minutes) : std::nullopt;
}

bool DoNotDisturbCheck::checkGroupMessage(const QString &roomCode)
{
    const auto room = KNMutiChatGroupService::sharedInstance().getGroup(roomCode);
    return room && room->setInfo == u"0";
}
