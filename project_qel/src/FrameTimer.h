// FrameTimer: paces the frames on the game clock; sleeps until the next tick and records how late
// the frame ended. A stall of more than one interval re-bases the rhythm.
#pragma once

class FrameTimer {
public:
    FrameTimer() = default;
    virtual ~FrameTimer() = default;

    // An interval that is not a finite number of seconds between 0 and a minute is ignored with a
    // log line: it would stop the frames for ever.
    void start(double interval);
    void stop() {}
    // Sleeps until the next tick; returns the new lateness.
    double waitForTick();

    double lateness = 0.0;
    double tickTime = 0.0;
    double previousTickTime = 0.0;
    double tickInterval = 0.0;

protected:    // The game clock and the sleep; seams for checking the pacing.
    virtual double now();
    virtual double sleepGranularity();
    virtual void sleep(int milliseconds);
};
