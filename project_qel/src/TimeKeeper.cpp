// TimeKeeper: a clock that never runs backwards and drops the discarded periods at once when
// they end, so the game continues from where it stopped.
#include "TimeKeeper.h"

#include <algorithm>

#include "Folders.h"
#include "Logger.h"
#include "Qel.h"

QEL_IMPLEMENT_NAMED_CLASS(TimeKeeper, 0xc793726b, nullptr, nullptr)

TimeKeeper::TimeKeeper() { measure(); }

TimeKeeper::~TimeKeeper() = default;

double TimeKeeper::readAbsoluteTime() { return getAbsoluteTime(); }

void TimeKeeper::sleepOneMillisecond() { sleepMilliseconds(1); }

void TimeKeeper::measure() {
    const char* const TimeKeeper = "TimeKeeper";  // every start-up line is logged under the class name
    qelLog(TimeKeeper, L"Starting...");
    absoluteTimeOrigin = readAbsoluteTime();
    lastTime = 0.0;
    qelLog(TimeKeeper, L"absoluteTimeOrigin: %.6lf.", absoluteTimeOrigin);

    const double t1 = readAbsoluteTime();
    double t2 = t1;
    while (t2 == t1) t2 = readAbsoluteTime();
    qelLog(TimeKeeper, L"t1=%.9lf, t2=%.9lf", t1, t2);
    qelLog(TimeKeeper, L"getAbsoluteTime() resolution: %.9lf ms", (t2 - t1) * 1000.0);

    double samples[12];
    for (double& s : samples) {
        sleepOneMillisecond();
        s = getTime();
    }
    double shortest = 999.0;
    for (int i = 0; i < 12; i += 2) shortest = std::min(shortest, samples[i + 1] - samples[i]);
    sleepGranularity = shortest < 1.0 ? shortest : 0.0;
    qelLog(TimeKeeper, L"sleep() granularity: %.3lf ms.", sleepGranularity * 1000.0);
    qelLog(TimeKeeper, L"Started.");
}

double TimeKeeper::advance() {
    lastTime = std::max(lastTime, readAbsoluteTime() - absoluteTimeOrigin);
    return lastTime;
}

double TimeKeeper::getTime() { return advance() - discardedTime; }

void TimeKeeper::onQELmodeChange(int32_t oldMode, int32_t newMode) {
    const bool paused = theEngine && theEngine->bTickWhilePaused;
    // The game runs in MODE_OK, and also in MODE_INACTIVE when it ticks while paused.
    const int32_t runningFloor = paused ? MODE_INACTIVE : MODE_OK;
    if (oldMode == runningFloor && newMode == runningFloor - 1) {
        discardStartTime = advance();
        QEL_LOG(L"Starting to discard time at %.3lf.", discardStartTime);
    } else if (oldMode == runningFloor - 1 && newMode == runningFloor) {
        discardedTime += advance() - discardStartTime;
        QEL_LOG(L"Discarded time is now %.3lf.", discardedTime);
    }
}
