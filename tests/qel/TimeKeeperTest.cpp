// The game clock: never backwards, discard periods by engine mode, and the sleep measurement.
#include "Qel.h"
#include "TestSupport.h"
#include "TimeKeeper.h"

namespace {

// A time keeper on a hand-driven clock; each sleep advances the clock by sleepStep.
class ManualTimeKeeper : public TimeKeeper {
public:
    explicit ManualTimeKeeper(double step) : sleepStep(step) {
        clock = 100.0;
        measure();
    }
    double clock = 0.0;
    double sleepStep;

protected:
    double readAbsoluteTime() override {
        // The resolution probe spins until the clock moves: let every read move it a little.
        clock += 1e-6;
        return clock;
    }
    void sleepOneMillisecond() override { clock += sleepStep; }
};

TEST(TimeKeeper, MeasuresSleepGranularity) {
    qeltest::BareEngine engine;
    struct Case {
        double step;
        double expected;
    };
    const Case cases[] = {{0.002, 0.002}, {0.0011, 0.0011}, {1.0, 0.0}, {5.0, 0.0}};
    for (const Case& c : cases) {
        ManualTimeKeeper keeper(c.step);
        EXPECT_NEAR(keeper.sleepGranularity, c.expected, 1e-5) << c.step;
    }
}

TEST(TimeKeeper, NeverRunsBackwards) {
    qeltest::BareEngine engine;
    ManualTimeKeeper keeper(0.001);
    const double before = keeper.getTime();
    keeper.clock -= 5.0;
    EXPECT_DOUBLE_EQ(keeper.getTime(), before);
    keeper.clock += 6.0;
    EXPECT_NEAR(keeper.getTime(), before + 1.0, 1e-4);
}

TEST(TimeKeeper, DiscardsTimeWhileTheGameDoesNotRun) {
    qeltest::BareEngine engine;
    struct Case {
        bool tickWhilePaused;
        int32_t away;          // the mode the engine goes to for ten seconds
        bool discarded;
    };
    const Case cases[] = {
        {false, MODE_INACTIVE, true},
        {true, MODE_INACTIVE, false},
        {true, MODE_LOST, true},
    };
    for (const Case& c : cases) {
        theEngine->bTickWhilePaused = c.tickWhilePaused;
        ManualTimeKeeper keeper(0.001);
        const double start = keeper.getTime();
        // Step down one mode at a time, stay away ten seconds, come back.
        int32_t mode = MODE_OK;
        while (mode > c.away) {
            keeper.onQELmodeChange(mode, mode - 1);
            --mode;
        }
        keeper.clock += 10.0;
        while (mode < MODE_OK) {
            keeper.onQELmodeChange(mode, mode + 1);
            ++mode;
        }
        const double elapsed = keeper.getTime() - start;
        if (c.discarded) {
            EXPECT_LT(elapsed, 0.01) << c.tickWhilePaused << " " << c.away;
            EXPECT_NEAR(keeper.discardedTime, 10.0, 0.01);
        } else {
            EXPECT_NEAR(elapsed, 10.0, 0.01) << c.tickWhilePaused << " " << c.away;
            EXPECT_EQ(keeper.discardedTime, 0.0);
        }
    }
    theEngine->bTickWhilePaused = false;
}

TEST(TimeKeeper, LogsItsMeasurementAndDiscardPeriods) {
    qeltest::BareEngine engine;
    {
        ManualTimeKeeper keeper(0.002);
        keeper.onQELmodeChange(MODE_OK, MODE_INACTIVE);
        keeper.clock += 3.0;
        keeper.onQELmodeChange(MODE_INACTIVE, MODE_OK);
    }
    engine.shutDown();
    const std::string log = qeltest::readFileBytes(engine.home().userFolder() + "KR7Vindledemo.log");
    for (const char* expected : {"TimeKeeper(): Starting...", "TimeKeeper(): absoluteTimeOrigin: 100.",
                                 "getAbsoluteTime() resolution: ", "TimeKeeper(): sleep() granularity: 2.00",
                                 "TimeKeeper(): Started.", "onQELmodeChange(): Starting to discard time at ",
                                 "onQELmodeChange(): Discarded time is now 3.0"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected;
}

}  // namespace
