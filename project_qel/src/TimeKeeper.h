// TimeKeeper: the game clock, seconds since the engine started without the time the game was not
// running (no focus, or a lost display). Also measures the platform's sleep granularity once.
#pragma once

#include "QelBase.h"

class TimeKeeper : public QelBase {
    QEL_DECLARE_CLASS()
public:
    TimeKeeper();
    ~TimeKeeper() override;

    double getTime();
    void onQELmodeChange(int32_t oldMode, int32_t newMode) override;

    double sleepGranularity = 0.0;
    double discardStartTime = 0.0;
    double discardedTime = 0.0;
    double lastTime = 0.0;
    double absoluteTimeOrigin = 0.0;

protected:
    // The platform clock; a seam so that the clock's behaviour can be checked.
    virtual double readAbsoluteTime();
    virtual void sleepOneMillisecond();
    // Measures resolution and sleep granularity; constructors of derived clocks call it again.
    void measure();

private:
    double advance();
};
