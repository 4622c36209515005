// A game clock that the test sets by hand, put in place of the engine's for one test.
#pragma once

#include "Qel.h"
#include "TimeKeeper.h"

namespace fxtest {

class ManualClock : public TimeKeeper {
public:
    ManualClock() {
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

    // Moves the clock to t seconds of game time (the game clock never runs backwards).
    void setTime(double t) { now = t; }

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

}  // namespace fxtest
