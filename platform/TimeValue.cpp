// TimeValue: the system clock in whole seconds and its UTC date-and-time text.
#include "TimeValue.h"

#include <ctime>
#include <cwchar>

void getCurrentTime(TimeValue& out) {
    out.seconds = static_cast<int64_t>(std::time(nullptr));
}

UString formatDateTime(const TimeValue& time) {
    const time_t t = static_cast<time_t>(time.seconds);
    struct tm parts;
    if (gmtime_r(&t, &parts) == nullptr) return UString();
    wchar_t buffer[256];
    const size_t n = wcsftime(buffer, 256, L"%Y-%m-%d %H.%M.%S", &parts);
    return UString(buffer, n);
}
