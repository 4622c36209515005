// Frame pacing: sleeps, lateness, re-basing after a stall, and intervals that must be ignored.
#include <cmath>
#include <limits>
#include <vector>

#include "FrameTimer.h"
#include "Qel.h"
#include "TestSupport.h"

namespace {

// Stands in for the clock and the sleep call so each test sets time by hand; every sleep request
// is recorded and moves the clock forward by the slept milliseconds.
class ManualFrameTimer : public FrameTimer {
public:
    double clock = 10.0;
    double granularity = 0.0;
    double workPerSleep = 0.0;   // extra time that passes while sleeping
    std::vector<int> sleeps;

protected:
    double now() override { return clock; }
    double sleepGranularity() override { return granularity; }
    void sleep(int ms) override {
        sleeps.push_back(ms);
        clock += ms / 1000.0 + workPerSleep;
    }
};

// Started at clock 10.0 with a 1 ms interval, the tick is due at 10.001; at 10.010 it is 9 ms
// past, so nothing is slept and the next tick counts from now.
TEST(FrameTimer, LateFrameIsNotSleptAndRebased) {
    ManualFrameTimer timer;
    timer.start(0.001);
    timer.clock += 0.010;   // the frame took 10 ms
    const double lateness = timer.waitForTick();
    EXPECT_TRUE(timer.sleeps.empty());
    EXPECT_NEAR(lateness, 0.009, 1e-9);
    EXPECT_NEAR(timer.tickTime, timer.clock + 0.001, 1e-9);
    EXPECT_NEAR(timer.previousTickTime, 10.0, 1e-9);
}

TEST(FrameTimer, SleepsTheRemainderLessTheGranularity) {
    struct Case {
        double remaining;
        double granularity;
        int sleptMs;
    };
    // Each case sleeps the time left minus the granularity, truncated to whole ms: 10.5 ms left
    // with 3 ms granularity gives 7.5, so 7.
    const Case cases[] = {
        {0.0015, 0.002, 1},   // below the granularity: one millisecond
        {0.0025, 0.002, 0},   // 0.5 ms truncates to 0
        {0.0105, 0.000, 10},
        {0.0105, 0.003, 7},
    };
    for (const Case& c : cases) {
        ManualFrameTimer timer;
        timer.granularity = c.granularity;
        timer.start(0.0200);
        // Moves the clock so that exactly c.remaining is left before the tick due 20 ms after
        // start.
        timer.clock += 0.0200 - c.remaining;
        timer.waitForTick();
        ASSERT_EQ(timer.sleeps.size(), 1u) << c.remaining;
        EXPECT_EQ(timer.sleeps[0], c.sleptMs) << c.remaining << " " << c.granularity;
    }
}

TEST(FrameTimer, KeepsRhythmWhenSlightlyLateAndRebasesAfterAStall) {
    struct Case {
        double lateIntervals;
        bool rebased;
    };
    // Lateness in intervals: half an interval late keeps the due time as tickTime, while one and a
    // half intervals late counts the next tick from the current clock.
    const Case cases[] = {{0.5, false}, {1.5, true}};
    for (const Case& c : cases) {
        ManualFrameTimer timer;
        timer.start(0.010);
        const double due = timer.tickTime + 0.010;
        timer.clock = due + c.lateIntervals * 0.010;
        timer.waitForTick();
        if (c.rebased) EXPECT_NEAR(timer.tickTime, timer.clock + 0.010, 1e-9);
        else EXPECT_NEAR(timer.tickTime, due, 1e-12);
    }
}

TEST(FrameTimer, IgnoresIntervalsThatWouldStopTheFrames) {
    qeltest::BareEngine engine;
    // Zero, negative, NaN, infinite and absurdly long intervals are each refused.
    const double bad[] = {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e9};
    for (double interval : bad) {
        ManualFrameTimer timer;
        timer.start(0.02);
        // The second call must leave the 0.02 interval from the first call unchanged.
        timer.start(interval);
        EXPECT_EQ(timer.tickInterval, 0.02) << interval;
    }
    engine.shutDown();
    const std::string log = qeltest::readFileBytes(engine.home().userFolder() + "KR7Vindledemo.log");
    EXPECT_NE(log.find("start(): Ignoring frame interval"), std::string::npos);
}

TEST(FrameTimer, NeverSleepsMoreThanASecondAtATime) {
    ManualFrameTimer timer;
    // With a 30 s interval due, the one sleep recorded must still be capped at 1000 ms.
    timer.start(30.0);
    timer.waitForTick();
    ASSERT_EQ(timer.sleeps.size(), 1u);
    EXPECT_LE(timer.sleeps[0], 1000);
}

}  // namespace
