#pragma once

#include <QDateTime>
#include <QString>

qint64 currentTimeMillis();
/// Whether strictly more than `expireTime` seconds have passed since `fromTime`, in milliseconds since 1970.
bool isExpireFromTheTime(qint64 fromTime, int expireTime);

/// A local time written "yyyyMMddHHmmss"; invalid for any other text.
QDateTime dateFromTimeString(const QString &time);
/// 0 for a text that is not such a time.
qint64 timeMillisFromTimeString(const QString &time);
/// Now, as "yyyyMMddHHmmss", followed by three digits of milliseconds when asked.
QString currentTimeString(bool withMillis = false);

/// In a Qt date pattern, whatever the user's locale.
QString formatDate(const QDateTime &date, const QString &pattern);
QString formatDate(const QString &pattern = "yyyy-MM-dd HH:mm:ss");

/// A "yyyyMMddHHmmss" time as a reader would put it, relative to now; empty for any other text.
QString friendlyTimeText(const QString &time, bool withTime = false);
