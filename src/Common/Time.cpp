/*
 * Converts between instants and the fourteen-digit local times of messages, and words them for a
 * reader. dateFromTimeString does the parsing for the functions that take such a text, and its
 * invalid date becomes 0 or an empty text in them. The present comes from Clock throughout.
 */
#include "Common/Time.h"

#include "Platform/Clock.h"
#include "Platform/Json.h"

#include <QLocale>

qint64 currentTimeMillis()
{
    return Clock::nowMillis();
}

bool isExpireFromTheTime(qint64 fromTime, int expireTime)
{
    // The long constant widens the product; as an int it would overflow from 2,147,484 seconds,
    // about 25 days.
    return fromTime < currentTimeMillis() - expireTime * 1000LL;
}

QDateTime dateFromTimeString(const QString &time)
{
    // By hand: Qt's pattern parser takes a hundred times as long, and a chat reads thousands of these.
    if (time.size() != 14 || !isDigits(time))
        return {};
    // The test above guarantees 14 digits, so no slice runs past the end and no conversion fails.
    const auto field = [&](int from, int size) { return QStringView(time).sliced(from, size).toInt(); };
    const QDate day(field(0, 4), field(4, 2), field(6, 2));
    const QTime clock(field(8, 2), field(10, 2), field(12, 2));
    // Digits alone do not make a time: "20240230120000" names 30 February and is refused.
    return day.isValid() && clock.isValid() ? QDateTime(day, clock) : QDateTime();
}

qint64 timeMillisFromTimeString(const QString &time)
{
    const QDateTime date = dateFromTimeString(time);
    return date.isValid() ? date.toMSecsSinceEpoch() : 0;
}

QString currentTimeString(bool withMillis)
{
    return formatDate(withMillis ? "yyyyMMddHHmmsszzz" : "yyyyMMddHHmmss");
}

QString formatDate(const QDateTime &date, const QString &pattern)
{
    return QLocale::c().toString(date, pattern);
}

QString formatDate(const QString &pattern)
{
    return formatDate(Clock::now(), pattern);
}

QString friendlyTimeText(const QString &time, bool withTime)
{
    const QDateTime date = dateFromTimeString(time);
    if (!date.isValid())
        return {};
    const QDateTime now = Clock::now();
    const qint64 age = date.msecsTo(now);
    // A time in the future has a negative age and lands here too.
    if (age <= 60'000)
        return "刚刚";
    // Whole minutes, rounded down: 150,000 ms gives 2.
    if (age <= 3'600'000)
        return QString::number(age / 60'000) + "分钟前";
    // Within 24 hours the calendar day decides: at 10:00, a time of 23:30 the evening before is
    // 10.5 hours old and counts as yesterday. The clock time is shown here even without
    // `withTime`.
    if (age <= 86'400'000)
        return (date.date() == now.date() ? "今天 " : "昨天 ") + formatDate(date, "HH:mm");
    const QString day = date.date().year() == now.date().year() ? "MM月dd日" : "yyyy-MM-dd";
    return formatDate(date, withTime ? day + " HH:mm" : day);
}
