// TimeValue: a moment as whole seconds since 1970-01-01 00:00:00 UTC, taken from the system clock
// or from a stored count, and its date-and-time text for the log header and screenshot names.
#pragma once

#include <cstdint>

#include "TextUtils.h"

struct TimeValue {
    int64_t seconds = 0;

    TimeValue() = default;
    explicit TimeValue(int64_t secondsSinceEpoch) : seconds(secondsSinceEpoch) {}
};

// Sets out to the current system time.
void getCurrentTime(TimeValue& out);

// "%Y-%m-%d %H.%M.%S" in UTC, e.g. "1970-01-01 00.00.00"; empty when the value has no calendar date.
UString formatDateTime(const TimeValue& time);
