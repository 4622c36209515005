// A game clock that the test sets by hand, put in place of the engine's for its lifetime:
// getTime() moves only when the test says so and reads exactly the time the test set.
#pragma once

#include "Qel.h"
#include "TimeKeeper.h"

namespace qeltest {

class ManualClock : public TimeKeeper {
public:
    ManualClock() {
        // Measured again on this clock, so the sleep granularity does not depend on the machine.
        measuring = true;
        measure();
        measuring = false;
        absoluteTimeOrigin = 0.0;
        lastTime = 0.0;
        discardedTime = 0.0;
        now = 0.0;
        saved = theEngine->timeKeeper;
        theEngine->timeKeeper = this;
    }
    ~ManualClock() override { theEngine->timeKeeper = saved; }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Moves the clock to t seconds of game time (the game clock never runs backwards).
    void setTime(double t) { now = t; }
    void advance(double seconds) { now += seconds; }

protected:
    double readAbsoluteTime() override {
        if (measuring) now += 1e-6;   // the resolution probe waits for the clock to move
        return now;
    }
    void sleepOneMillisecond() override { now += 0.001; }

private:
    double now = 0.0;
    bool measuring = false;
    TimeKeeper* saved = nullptr;
};

}  // namespace qeltest
