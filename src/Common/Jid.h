#pragma once

#include <QString>

/// Whether the address's domain is the IM host or a sub-domain of it.
bool isOwnDomain(const QString &jid);
