// FrameTimer: an on-time frame keeps an exact rhythm; a late one is caught up by shorter waits.
#include "FrameTimer.h"

#include <cmath>

#include "Folders.h"
#include "Logger.h"
#include "Qel.h"
#include "TimeKeeper.h"

namespace {
constexpr double kLongestInterval = 60.0;
constexpr int kLongestSleepMs = 1000;
}  // namespace

double FrameTimer::now() { return theEngine && theEngine->timeKeeper ? theEngine->timeKeeper->getTime() : getAbsoluteTime(); }

double FrameTimer::sleepGranularity() {
    return theEngine && theEngine->timeKeeper ? theEngine->timeKeeper->sleepGranularity : 0.0;
}

void FrameTimer::sleep(int milliseconds) { sleepMilliseconds(static_cast<uint32_t>(milliseconds)); }

// The interval is checked before the clock is read, so a rejected call leaves the previous rhythm
// running.
void FrameTimer::start(double interval) {
    if (!std::isfinite(interval) || interval <= 0.0 || interval > kLongestInterval) {
        QEL_LOG(L"Ignoring frame interval %lf.", interval);
        return;
    }
    tickTime = previousTickTime = now();
    tickInterval = interval;
}

double FrameTimer::waitForTick() {
    const double due = tickTime + tickInterval;
    double remaining = due - now();
    if (remaining > 0.0) {
        // Granularity is taken off so the sleep ends before the due time rather than after it. For
        // example, 16.5 ms remaining and 2 ms granularity sleep 14 ms. When nothing remains after
        // that, it still sleeps 1 ms.
        remaining -= sleepGranularity();
        const int ms = remaining > 0.0 ? static_cast<int>(std::fmin(remaining * 1000.0, kLongestSleepMs)) : 1;
        sleep(ms);
    }
    const double t = now();
    lateness = t - due;
    previousTickTime = tickTime;
    // With an interval of 0.02 and due 1.00, ending at 1.005 keeps the next tick at 1.02. Ending
    // at 1.05 is past 1.02, so the rhythm restarts from now at 1.07.
    tickTime = (due + tickInterval < t) ? t + tickInterval : due;
    return lateness;
}
