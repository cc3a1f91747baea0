#pragma once

#include <QString>

/// What the teacher is told of a server whose certificate does not check out.
inline const QString certificateRefusedMessage = QStringLiteral("无法验证服务器的证书,请联系学校管理员.");

/// What a failed sign-in or identity list tells the teacher: `otherwise`, unless the platform's certificate did not
/// check out, which no password typed again would mend.
QString platformFailureMessage(const QString &otherwise);
