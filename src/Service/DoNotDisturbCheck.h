#pragma once

#include <QString>
#include <optional>

class KNXMPPStreamDelegate;

/// Keeps the push token unbound during the selected identity's quiet hours, and bound outside them.
class DoNotDisturbCheck {
public:
    /// Tells the server when inside or outside differs from what it was last told on this login.
    void check(KNXMPPStreamDelegate &client);
    /// For each new login, which binds the token whatever the hour.
    void forgetLastCheck() { lastCheck_.reset(); }

    /// Whether the switch is on and now lies in the quiet hours, both ends included; none when the store fails.
    static std::optional<bool> checkTime();
    /// Minutes since midnight; none unless the text is two integers around a colon.
    static std::optional<qint64> timeStr2Int(const QString &time);
    /// Whether the room is known and its messages are switched on: for alerts of group messages, which the client
    /// does not give yet.
    static bool checkGroupMessage(const QString &roomCode);

private:
    std::optional<bool> lastCheck_;
};
