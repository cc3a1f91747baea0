/*
 * Checks expiry, compact time strings and friendly texts at the exact millisecond or second where
 * the result changes. The expected values rest on the clock that TestRoot sets, 2026-03-16
 * 10:30:00.
 */
#include "Common/Time.h"
#include "Platform/Clock.h"
#include "support/TestRoot.h"

TEST(Time, ExpiresOnlyWhenStrictlyOlder)
{
    TestRoot root;
    EXPECT_FALSE(isExpireFromTheTime(currentTimeMillis() - 43'200'000, 43'200));
    EXPECT_TRUE(isExpireFromTheTime(currentTimeMillis() - 43'200'001, 43'200));
    // Subtracting this from the present would overflow a signed 64-bit number.
    EXPECT_TRUE(isExpireFromTheTime(INT64_MIN, 1));
}

TEST(Time, ReadsAndWritesCompactTimes)
{
    TestRoot root;
    Clock::sharedInstance().advance(7);
    EXPECT_EQ(currentTimeString(true), "20260316103000007");
    EXPECT_EQ(timeMillisFromTimeString(currentTimeString()), currentTimeMillis() - 7);
    // The last one has the right length of 14 but is not all digits.
    for (const char *bad : {"", "2026031610300", "20261316103000", "20260316253000", "2026-03-16 10:"})
        EXPECT_EQ(timeMillisFromTimeString(bad), 0) << bad;
}

TEST(Time, FriendlyTexts)
{
    TestRoot root;
    // An age of 60 seconds is still "just now" and 61 is a minute; 3600 seconds is 60 minutes, and
    // one more switches to the clock time.
    const char *cases[][3] = {
        {"20260316110000", "刚刚", "刚刚"},
        {"20260316102900", "刚刚", "刚刚"},
        {"20260316102859", "1分钟前", "1分钟前"},
        {"20260316093000", "60分钟前", "60分钟前"},
        {"20260316092959", "今天 09:29", "今天 09:29"},
        {"20260315103000", "昨天 10:30", "昨天 10:30"},
        {"20260315102959", "03月15日", "03月15日 10:29"},
        {"20251231235900", "2025-12-31", "2025-12-31 23:59"},
        {"soon", "", ""},
    };
    for (const auto &[time, plain, withTime] : cases) {
        EXPECT_EQ(friendlyTimeText(time), plain);
        EXPECT_EQ(friendlyTimeText(time, true), withTime);
    }
}
