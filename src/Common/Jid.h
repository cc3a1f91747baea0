#pragma once

#include <QString>

/// Whether the address's domain is the IM host or a sub-domain of it.
bool isOwnDomain(const QString &jid);
/// Whether the address's domain is that of the group-chat rooms.
bool isRoomDomain(const QString &jid);
