// Motions on their own, ticked at the game's fixed step: where each kind is at given times, by
// easing style, and how zero lengths, speeds and durations end (never by dividing by zero).
#include <cmath>

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "NavMotionCurve.h"
#include "NavMotionCurveWave.h"
#include "NavMotionLine.h"
#include "NavMotionLissajous.h"
#include "NavMotionPathFollow.h"
#include "NavMotionPathPoint.h"
#include "NavMotionPoint.h"
#include "NavMotionSpin.h"
#include "NavMotionVelocity.h"
#include "NavMotionWait.h"
#include "PathWalker.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace motiontimingtest {

namespace {

constexpr double kMotionTimingStep = gametest::GameHarness::kStep;

class MotionTiming : public testing::Test {
protected:
    qeltest::BareEngine engine;
};

void motionTimingTickFor(QelBase& m, double seconds) {
    const int32_t n = static_cast<int32_t>(std::lround(seconds / kMotionTimingStep));
    for (int32_t i = 0; i < n; ++i) m.tick(0.0, kMotionTimingStep);
}

}  // namespace

TEST_F(MotionTiming, LineFollowsItsEasing) {
    // From (0, 0) to (100, 0) at 50 units a second: progress 0.5 after one second.
    struct Case { int32_t ease; float xAfterOne; float xAtEnd; };
    const Case cases[] = {
        {1, 50.0f, 100.0f},        // linear
        {2, 25.0f, 100.0f},        // quadratic in
        {3, 75.0f, 100.0f},        // quadratic out
        {4, 70.710678f, 100.0f},   // sine out
        {5, 29.289322f, 100.0f},   // sine in
        {6, 50.0f, 100.0f},        // sine in and out
        {7, 100.0f, 0.0f},         // out and back: at the far end half-way, home at the end
        {8, 100.0f, 0.0f},
        {9, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        NavMotionLine line;
        line.local_setTarget(false, 50.0f, Vector(100, 0, 0), 0.0f);
        line.local_setEaseStyle(c.ease);
        line.local_begin(nullptr, Vector(0, 0, 0), 0.0f, 0.0f);
        motionTimingTickFor(line, 1.0);
        EXPECT_NEAR(line.pos.x, c.xAfterOne, 1e-3) << "ease " << c.ease;
        EXPECT_FALSE(line.finished) << "ease " << c.ease;
        motionTimingTickFor(line, 1.0);
        EXPECT_NEAR(line.pos.x, c.xAtEnd, 1e-3) << "ease " << c.ease;
        EXPECT_TRUE(line.finished) << "ease " << c.ease;
        EXPECT_EQ(line.progress, 1.0f) << "ease " << c.ease;
        EXPECT_FLOAT_EQ(line.angle, 0.0f) << "ease " << c.ease;
    }
}

TEST_F(MotionTiming, LineRateFromSpeedOrGivenAsRate) {
    struct Case { bool isRate; float speed; Vector from; Vector to; double finishesAfter; };
    const Case cases[] = {
        {false, 100.0f, Vector(0, 0, 0), Vector(300, 400, 0), 5.0},   // 500 units at 100 a second
        {true, 0.25f, Vector(0, 0, 0), Vector(300, 400, 0), 4.0},     // a quarter of the way a second
        {true, 0.5f, Vector(10, 10, 0), Vector(10, 10, 0), 2.0},      // a rate needs no length
    };
    for (const Case& c : cases) {
        NavMotionLine line;
        line.local_setTarget(c.isRate, c.speed, c.to, 0.0f);
        line.local_begin(nullptr, c.from, 0.0f, 0.0f);
        motionTimingTickFor(line, c.finishesAfter - kMotionTimingStep);
        EXPECT_FALSE(line.finished) << c.finishesAfter;
        motionTimingTickFor(line, kMotionTimingStep);
        EXPECT_TRUE(line.finished) << c.finishesAfter;
        EXPECT_NEAR(line.pos.x, c.to.x, 1e-3);
        EXPECT_NEAR(line.pos.y, c.to.y, 1e-3);
    }
}

TEST_F(MotionTiming, NothingToTravelArrivesAtOnceAndNothingToTravelWithStays) {
    struct Case { const char* what; bool isRate; float speed; Vector target; bool arrives; Vector after; };
    const Case cases[] = {
        {"zero length", false, 50.0f, Vector(5, 5, 0), true, Vector(5, 5, 0)},
        {"zero length and zero speed", false, 0.0f, Vector(5, 5, 0), true, Vector(5, 5, 0)},
        {"zero speed", false, 0.0f, Vector(100, 0, 0), false, Vector(5, 5, 0)},
        {"zero rate", true, 0.0f, Vector(100, 0, 0), false, Vector(5, 5, 0)},
    };
    for (const Case& c : cases) {
        NavMotionLine line;
        line.local_setTarget(c.isRate, c.speed, c.target, 0.0f);
        line.local_begin(nullptr, Vector(5, 5, 0), 0.0f, 0.0f);
        motionTimingTickFor(line, 3 * kMotionTimingStep);
        EXPECT_EQ(line.finished != 0, c.arrives) << c.what;
        EXPECT_TRUE(std::isfinite(line.pos.x) && std::isfinite(line.pos.y) && std::isfinite(line.progress)) << c.what;
        EXPECT_FLOAT_EQ(line.pos.x, c.after.x) << c.what;
        EXPECT_FLOAT_EQ(line.pos.y, c.after.y) << c.what;
    }
}

TEST_F(MotionTiming, DurationEndsAMotionAndBlendWeightGrows) {
    struct Case { double duration; int32_t ticksUnfinished; };
    const Case cases[] = {
        {0.0, 0},      // finished in its first tick
        {0.25, 15},    // 16 ticks of 1/64 s
        {1.0, 63},
        {-1.0, 1000},  // no limit
    };
    for (const Case& c : cases) {
        NavMotionPoint point;
        point.local_setDuration(c.duration);
        point.local_restart();
        for (int32_t i = 0; i < c.ticksUnfinished; ++i) {
            point.tick(0.0, kMotionTimingStep);
            ASSERT_FALSE(point.finished) << c.duration << " tick " << i;
        }
        point.tick(0.0, kMotionTimingStep);
        EXPECT_EQ(point.finished != 0, c.duration >= 0.0) << c.duration;
    }
    // A blend at 2 a second: 0 at the restart, then 2/64 a tick, capped at 1.
    NavMotionWait wait;
    wait.local_setBlend(1, 2.0f);
    wait.local_restart();
    EXPECT_EQ(wait.blendWeight, 0.0f);
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (float e : expected) {
        motionTimingTickFor(wait, 0.125);
        EXPECT_FLOAT_EQ(wait.blendWeight, e);
    }
    // Without a blend style the weight is whole from the restart on.
    NavMotionWait plain;
    plain.local_restart();
    EXPECT_EQ(plain.blendWeight, 1.0f);
}

TEST_F(MotionTiming, WaitHoldsItsStartPoseForItsTime) {
    NavMotionWait wait;
    wait.local_setWaitTime(0.5);
    wait.local_restart();
    wait.local_begin(nullptr, Vector(30, -40, 0), 2.0f, 1.25f);
    motionTimingTickFor(wait, 0.5 - kMotionTimingStep);
    EXPECT_FALSE(wait.finished);
    EXPECT_EQ(wait.getPosition(), Vector(30, -40, 2.0f));
    EXPECT_FLOAT_EQ(wait.getAngle(), 1.25f);
    motionTimingTickFor(wait, kMotionTimingStep);
    EXPECT_TRUE(wait.finished);
}

TEST_F(MotionTiming, CurveRunsItsPathByEasing) {
    // (0, 0) to (100, 0) with zero tangents at 50 units a second: two seconds; the distance picks
    // the path's t, so half-way in distance is half-way along.
    struct Case { int32_t ease; double at; float x; bool finished; };
    const Case cases[] = {
        {1, 1.0, 50.0f, false}, {1, 2.0, 100.0f, true},
        {7, 1.0, 100.0f, false}, {7, 2.0, 0.0f, true},   // out and back ends where it started
        {2, 1.0, 15.625f, false},                          // eased to a quarter of the distance
    };
    for (const Case& c : cases) {
        NavMotionCurve curve;
        curve.local_setSpeed(false, 50.0f);
        curve.local_setEaseStyle(c.ease);
        curve.path.addPoint(Vector(0, 0, 0), 0.0f, Vector(), 0.0f);
        curve.path.addPoint(Vector(100, 0, 0), 0.0f, Vector(), 0.0f);
        curve.local_begin(nullptr, Vector(-999, -999, 0), 0.0f, 0.0f);   // a curve starts where its path does
        motionTimingTickFor(curve, c.at);
        EXPECT_NEAR(curve.pos.x, c.x, 1e-2) << "ease " << c.ease << " at " << c.at;
        EXPECT_NEAR(curve.pos.y, 0.0f, 1e-4);
        EXPECT_NEAR(curve.angle, 0.0f, 1e-4);
        EXPECT_EQ(curve.finished != 0, c.finished) << "ease " << c.ease << " at " << c.at;
    }
    // A path of no length arrives at once, at its start.
    NavMotionCurve still;
    still.local_setSpeed(false, 50.0f);
    still.path.addPoint(Vector(3, 4, 0), 0.0f, Vector(), 0.0f);
    still.path.addPoint(Vector(3, 4, 0), 0.0f, Vector(), 0.0f);
    still.local_begin(nullptr, Vector(), 0.0f, 0.0f);
    still.tick(0.0, kMotionTimingStep);
    EXPECT_TRUE(still.finished);
    EXPECT_EQ(still.getPosition(), Vector(3, 4, 0));
}

TEST_F(MotionTiming, CurveWaveSwingsAcrossThePath) {
    // Along +x; the left normal is +y. Amplitude 20, one swing a second.
    struct Case { double at; float y; float angleFactor; float angle; };
    const Case cases[] = {
        {kMotionTimingStep, 20.0f, 0.0f, 0.0f},          // cos(0): full left, no tilt
        {0.5 + kMotionTimingStep, -20.0f, 0.0f, 0.0f},   // half a turn later: full right
        {kMotionTimingStep, 20.0f, 1.0f, 1.5707964f},    // tilted a quarter turn with the swing
        {0.5 + kMotionTimingStep, -20.0f, 1.0f, -1.5707964f},
    };
    for (const Case& c : cases) {
        NavMotionCurveWave wave;
        wave.local_setWaveShape(true, 0.125f, 20.0f, 2.0 * 3.14159265358979, -2.0 * 3.14159265358979 * kMotionTimingStep,
                                c.angleFactor);
        wave.path.addPoint(Vector(0, 0, 0), 0.0f, Vector(100, 0, 0), 0.0f);
        wave.path.addPoint(Vector(800, 0, 0), 0.0f, Vector(100, 0, 0), 0.0f);
        wave.local_begin(nullptr, Vector(), 0.0f, 0.0f);
        motionTimingTickFor(wave, c.at);
        EXPECT_NEAR(wave.pos.y, c.y, 1e-2) << c.at << " factor " << c.angleFactor;
        EXPECT_NEAR(std::remainder(wave.angle - c.angle, 6.2831853f), 0.0f, 1e-3) << c.at << " factor " << c.angleFactor;
    }
}

TEST_F(MotionTiming, SpinAndVelocity) {
    NavMotionSpin spin;
    spin.local_setSpinSpeed(3.14159265f);
    spin.local_begin(nullptr, Vector(5, 6, 0), 0.0f, 0.0f);
    motionTimingTickFor(spin, 3.0);
    EXPECT_NEAR(spin.angle, 3.14159265f, 1e-3);   // three half turns, wrapped
    EXPECT_EQ(spin.pos, Vector(5, 6, 0));

    struct Case { Vector v; double at; Vector where; float angle; };
    const Case cases[] = {
        {Vector(100, 0, 0), 0.5, Vector(50, 0, 0), 0.0f},
        {Vector(0, -100, 0), 0.5, Vector(0, -50, 0), -1.5707964f},
        {Vector(30, 40, 0), 2.0, Vector(60, 80, 0), std::atan2(40.0f, 30.0f)},
        {Vector(0, 0, 0), 2.0, Vector(0, 0, 0), 0.0f},   // no velocity: stays
    };
    for (const Case& c : cases) {
        NavMotionVelocity v;
        v.local_setVelocity(false, c.v, 0.0f);
        v.local_begin(nullptr, Vector(), 0.0f, 1.0f);
        motionTimingTickFor(v, c.at);
        EXPECT_NEAR(v.pos.x, c.where.x, 1e-3);
        EXPECT_NEAR(v.pos.y, c.where.y, 1e-3);
        EXPECT_FLOAT_EQ(v.angle, c.angle);
        EXPECT_FALSE(v.finished);
    }
}

TEST_F(MotionTiming, VelocityLeavesThePlayfieldOnlyMovingAway) {
    // The playfield -400..400 across, -300..300 up.
    struct Case { Vector where; Vector v; bool leaving; };
    const Case cases[] = {
        {Vector(-410, 0, 0), Vector(-100, 0, 0), true},
        {Vector(-410, 0, 0), Vector(100, 0, 0), false},   // coming back in
        {Vector(410, 0, 0), Vector(0, 10, 0), true},      // drifting along outside
        {Vector(0, 310, 0), Vector(0, 100, 0), true},
        {Vector(0, -310, 0), Vector(0, 100, 0), false},
        {Vector(0, 0, 0), Vector(-100, 0, 0), false},     // still inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(NavMotionVelocity::isLeaving(c.where, c.v, -400, 300, 400, -300), c.leaving)
            << c.where.x << "," << c.where.y;
}

TEST_F(MotionTiming, LissajousAtItsQuarterPeriods) {
    struct Case { float envelopeRate; double at; float x; float y; bool finished; };
    const Case cases[] = {
        {0.0f, 0.25, 100.0f, 0.0f, false},
        {0.0f, 0.5, 0.0f, 0.0f, false},
        {0.0f, 0.75, -100.0f, 0.0f, false},
        {0.0f, 1.0, 0.0f, 0.0f, false},
        {0.0f, 0.125, -70.710678f, -100.0f, false},
        {0.5f, 0.25, 87.5f, 0.0f, false},   // the envelope has fallen by an eighth
        {0.5f, 2.0, 0.0f, 0.0f, true},      // back at the centre when it ends
    };
    for (const Case& c : cases) {
        NavMotionLissajous l;
        l.local_setShape(100.0f, 1.0f, c.envelopeRate, 0.0f);
        l.local_restart();
        l.local_begin(nullptr, Vector(0, 0, 0), 0.0f, 0.5f);
        motionTimingTickFor(l, c.at);
        EXPECT_NEAR(l.pos.x, c.x, 1e-2) << "rate " << c.envelopeRate << " at " << c.at;
        EXPECT_NEAR(l.pos.y, c.y, 1e-2) << "rate " << c.envelopeRate << " at " << c.at;
        EXPECT_EQ(l.finished != 0, c.finished) << "rate " << c.envelopeRate << " at " << c.at;
        EXPECT_FLOAT_EQ(l.angle, 0.5f);
    }
}

TEST_F(MotionTiming, PathWalkerPhaseWrapsOrClamps) {
    auto straight = [](PathWalker& w) {
        w.path.addPoint(Vector(0, 0, 0), 0.0f, Vector(), 0.0f);
        w.path.addPoint(Vector(100, 0, 0), 0.0f, Vector(), 0.0f);
        w.local_setMotion(1, 0.5f, 0.25f);   // linear, half the track a second
        w.netPostReplicate();
    };
    struct Case { bool loop; float speed; double after; float phase; };
    const Case cases[] = {
        {false, 0.5f, 1.0, 0.5f}, {false, 0.5f, 2.0, 1.0f}, {false, 0.5f, 5.0, 1.0f},
        {true, 0.5f, 2.5, 0.25f}, {true, -0.5f, 0.5, 0.75f}, {false, -0.5f, 0.5, 0.0f},
    };
    for (const Case& c : cases) {
        PathWalker w;
        straight(w);
        w.local_setMotion(1, c.speed, 0.25f);
        w.local_setLoop(c.loop);
        motionTimingTickFor(w, c.after);
        EXPECT_NEAR(w.phase, c.phase, 1e-4) << "loop " << c.loop << " speed " << c.speed << " after " << c.after;
    }
    // A path point a quarter past the phase: the track's end from 1.5 s on when not looping.
    PathWalker w;
    straight(w);
    NavMotionPathPoint at;
    at.local_setPath(&w, 0.25f);
    for (double t : {1.0, 1.5, 3.0}) {
        PathWalker fresh;
        straight(fresh);
        at.local_setPath(&fresh, 0.25f);
        motionTimingTickFor(fresh, t);
        at.tick(0.0, 0.0);
        EXPECT_NEAR(at.pos.x, t >= 1.5 ? 100.0f : 75.0f, 1e-3) << t;
        EXPECT_NEAR(at.angle, 0.25f, 1e-5);   // the track's direction plus the walker's offset
    }
    // Looping at phase 0.9 with a point at 0.2: the track at 0.1.
    PathWalker loop;
    straight(loop);
    loop.local_setLoop(true);
    loop.phase = 0.9f;
    at.local_setPath(&loop, 0.2f);
    at.tick(0.0, 0.0);
    EXPECT_NEAR(at.pos.x, 10.0f, 1e-2);
    at.local_setPath(nullptr, 0.0f);
}

TEST_F(MotionTiming, PathFollowRunsBetweenParametersAndEnds) {
    PathWalker w;
    w.path.addPoint(Vector(0, 0, 0), 0.0f, Vector(), 0.0f);
    w.path.addPoint(Vector(0, 100, 0), 0.0f, Vector(), 0.0f);
    w.local_setMotion(1, 0.0f, 0.0f);
    w.netPostReplicate();
    struct Case { bool reversed; double at; float y; bool finished; };
    const Case cases[] = {
        {false, 2.0, 75.0f, false}, {false, 4.0, 100.0f, true}, {true, 4.0, 100.0f, true}, {true, 0.0, 50.0f, false},
    };
    for (const Case& c : cases) {
        NavMotionPathFollow f;
        f.local_setPath(&w, 1, 0.5f, 1.0f, 0.25f);
        f.local_setReversed(c.reversed);
        f.local_begin(nullptr, Vector(), 0.0f, 0.0f);
        motionTimingTickFor(f, c.at);
        f.NavMotion::tick(0.0, 0.0);
        EXPECT_NEAR(f.pos.y, c.y, 1e-2) << c.at;
        EXPECT_EQ(f.finished != 0, c.finished) << c.at;
        EXPECT_NEAR(f.angle, c.reversed ? 1.5707964f + 3.1415927f : 1.5707964f, 1e-4);
        f.local_setPath(nullptr, 1, 0.0f, 0.0f, 0.0f);
    }
}

}  // namespace motiontimingtest
