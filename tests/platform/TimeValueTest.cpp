// TimeValue: the clock and the UTC date-and-time text, whatever the local time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "TimeValue.h"

TEST(TimeValue, FormatsInUtc) {
    const char* oldTz = getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    // Tokyo is 9 hours ahead of UTC, so text built from local time would not match the UTC
    // strings; tzset applies the change.
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    struct Case { int64_t seconds; std::wstring text; };
    // -1 must give the last second before the epoch, not an error text.
    const Case cases[] = {
        {0, L"1970-01-01 00.00.00"},
        {86399, L"1970-01-01 23.59.59"},
        {1700000000, L"2023-11-14 22.13.20"},
        {-1, L"1969-12-31 23.59.59"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDateTime(TimeValue(c.seconds)), c.text) << c.seconds;
    // Restores TZ, or removes it if it was unset, and tzset applies the old zone again.
    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(TimeValue, CurrentTimeFollowsTheClock) {
    TimeValue now;
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    getCurrentTime(now);
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    // The reading must fall between two time() calls taken before and after it.
    EXPECT_GE(now.seconds, before);
    EXPECT_LE(now.seconds, after);
    // A default-constructed TimeValue holds 0 seconds.
    EXPECT_EQ(TimeValue().seconds, 0);
}
