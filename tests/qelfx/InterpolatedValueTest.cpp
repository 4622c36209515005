// The scalar eased value: the easing table (type 0 holds, the others follow the engine's styles),
// clamped and unclamped moves, zero and negative speeds, angles moved the short way, restarts
// mid-way, replication, and the fatal paths.
#include <cmath>
#include <functional>
#include <limits>

#include "InterpolatedValue.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "QelMath.h"
#include "TestSupport.h"

using qeltest::BareEngine;

namespace {

// Tolerance for curve values: loose enough for float rounding, tight enough that a wrong row in
// the easing table fails.
constexpr float kEps = 1e-5f;

// Each test gets its own BareEngine, built before the test body and destroyed after it.
class InterpolatedValueTest : public testing::Test {
protected:
    BareEngine engine;
};

// Death tests derive from the normal fixture, so the child process that hits the fatal error still
// has an engine.
class InterpolatedValueDeath : public InterpolatedValueTest {
protected:
    // The fast style forks at the assertion instead of re-running the test binary. It is set in
    // SetUp so it applies before every death test body.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

}  // namespace

TEST_F(InterpolatedValueTest, EveryTypeAtTheEndsAndInside) {
    // Each row gives the curve's fraction of the way at t = 0, 0.25, 0.5 and 1. The loop scales it
    // by the distance 4 and adds the start 2; for example type 2 at 0.25 expects 2 + 4 * 0.0625 =
    // 2.25.
    struct Case { int32_t type; float f0, fQuarter, fHalf, f1; };
    // Rows 7 to 9 end back at 0 at t = 1; 8 and 9 reach 1 at the half. Rows 10 to 13 add growing
    // amounts to the linear 0.25 at the quarter, and rows 14 to 17 subtract the same amounts. All
    // of 10 to 17 pass 0.5 at the half.
    const Case cases[] = {
        {0, 0, 0, 0, 0},                       // holds the start
        {1, 0, 0.25f, 0.5f, 1},
        {2, 0, 0.0625f, 0.25f, 1},
        {3, 0, 0.4375f, 0.75f, 1},
        {4, 0, 0.38268343f, 0.70710678f, 1},
        {5, 0, 0.07612047f, 0.29289322f, 1},
        {6, 0, 0.14644661f, 0.5f, 1},
        {7, 0, 0.70710678f, 1, 0},
        {8, 0, 0.5f, 1, 0},
        {9, 0, 0.75f, 1, 0},
        {10, 0, 0.25f + 0.039788735f, 0.5f, 1},
        {11, 0, 0.25f + 0.07957747f, 0.5f, 1},
        {12, 0, 0.25f + 0.11936621f, 0.5f, 1},
        {13, 0, 0.25f + 0.15915494f, 0.5f, 1},
        {14, 0, 0.25f - 0.039788735f, 0.5f, 1},
        {15, 0, 0.25f - 0.07957747f, 0.5f, 1},
        {16, 0, 0.25f - 0.11936621f, 0.5f, 1},
        {17, 0, 0.25f - 0.15915494f, 0.5f, 1},
    };
    // The row count is tied to TYPE_COUNT, so adding a type without adding its row fails to
    // compile. It also fixes the valid types as 0 to 17.
    static_assert(sizeof(cases) / sizeof(cases[0]) == InterpolatedValue::TYPE_COUNT, "one row per type");
    const float from = 2.0f, to = 6.0f;   // d = 4
    for (const Case& c : cases) {
        // Streaming the type names the failing row in the message.
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, from, to, 0.0f), from + 4 * c.f0, kEps) << c.type;
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, from, to, 0.25f), from + 4 * c.fQuarter, kEps) << c.type;
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, from, to, 0.5f), from + 4 * c.fHalf, kEps) << c.type;
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, from, to, 1.0f), from + 4 * c.f1, kEps) << c.type;
    }
}

TEST_F(InterpolatedValueTest, OutAndBackTypesReturnExactlyWhereTheyMust) {
    // EXPECT_EQ rather than EXPECT_NEAR: types 8 and 9 must hit the start and the peak
    // bit-exactly.
    for (int32_t type : {8, 9}) {
        EXPECT_EQ(InterpolatedValue::interpolate(type, 3.0f, 7.0f, 0.0f), 3.0f) << type;
        EXPECT_EQ(InterpolatedValue::interpolate(type, 3.0f, 7.0f, 0.5f), 7.0f) << type;
        EXPECT_EQ(InterpolatedValue::interpolate(type, 3.0f, 7.0f, 1.0f), 3.0f) << type;
    }
    // Type 7 only has to come back to the start within kEps.
    EXPECT_NEAR(InterpolatedValue::interpolate(7, 3.0f, 7.0f, 1.0f), 3.0f, kEps);
    // Types 13 and 17 must give exactly 0.5 at the half on a 0-to-1 move.
    EXPECT_EQ(InterpolatedValue::interpolate(13, 0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_EQ(InterpolatedValue::interpolate(17, 0.0f, 1.0f, 0.5f), 0.5f);
}

TEST_F(InterpolatedValueTest, TypesOtherThanZeroMatchTheEngineStyles) {
    // Every type except 0 is checked against the free interpolate on Vector at four interior
    // times, on a move from -3 to 5 along x, with a tolerance of 2e-6.
    for (int32_t type = 1; type < InterpolatedValue::TYPE_COUNT; ++type) {
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
            Vector out;
            // The free function writes into out. Only x is compared because the y and z ends are
            // both 0.
            interpolate(out, Vector(-3, 0, 0), Vector(5, 0, 0), type, t);
            EXPECT_NEAR(InterpolatedValue::interpolate(type, -3.0f, 5.0f, t), out.x, 2e-6f) << type << " at " << t;
        }
    }
    // The engine's style 0 is linear; here type 0 holds.
    Vector out;
    // The engine's style 0 gives 2 + 0.5 * 3 = 3.5, while the class's type 0 returns the start 2.
    // This is the one type where the two differ, which is why the loop starts at 1.
    interpolate(out, Vector(2, 0, 0), Vector(5, 0, 0), 0, 0.5f);
    EXPECT_EQ(out.x, 3.5f);
    EXPECT_EQ(InterpolatedValue::interpolate(0, 2.0f, 5.0f, 0.5f), 2.0f);
}

TEST_F(InterpolatedValueTest, UnclampedCurvesExtrapolateClampedOnesDoNot) {
    struct Case { int32_t type; float t; float plain, clamped; };
    // The move is 0 to 10. Type 1 at 1.5 gives 15 plain and 10 clamped; at -0.5 it gives -5 and 0.
    // Type 2 at 2 gives 40, four times the distance. In every row the clamped result equals the
    // plain curve taken at t limited to [0, 1].
    const Case cases[] = {
        {1, 1.5f, 15.0f, 10.0f},
        {1, -0.5f, -5.0f, 0.0f},
        {2, 2.0f, 40.0f, 10.0f},
        {8, 1.25f, -5.0f, 0.0f},   // the out-and-back line goes on below the start
        {0, 3.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, 0.0f, 10.0f, c.t), c.plain, kEps) << c.type << " " << c.t;
        EXPECT_NEAR(InterpolatedValue::interpolateClamped(c.type, 0.0f, 10.0f, c.t), c.clamped, kEps) << c.type << " " << c.t;
    }
}

TEST_F(InterpolatedValueTest, TypeZeroHoldsTheStartValue) {
    // The arguments used through this file are type, clamp, wrap and speed. With speed 1 the
    // progress grows by the step, and the steps here add up to 3, well past the end.
    InterpolatedValue v(0, false, false, 1.0f);
    v.set(2.0f);
    v.setTarget(5.0f, 1.0f);
    for (double dt : {0.25, 0.25, 0.5, 2.0}) {
        v.update(0.0, dt);
        EXPECT_EQ(v.value, 2.0f) << v.progress;
    }
}

// The constructor's speed 0 is replaced by the 1 given to setTarget. Six steps of 0.25 take the
// progress to 1.5: unclamped that gives 15, clamped the progress itself stops at 1 and the value
// at 10.
TEST_F(InterpolatedValueTest, MovesRunPastTheTargetOnlyWithoutClamp) {
    struct Case { bool clamp; float value, progress; };
    const Case cases[] = {{false, 15.0f, 1.5f}, {true, 10.0f, 1.0f}};
    for (const Case& c : cases) {
        InterpolatedValue v(1, c.clamp, false, 0.0f);
        v.set(0.0f);
        v.setTarget(10.0f, 1.0f);
        for (int i = 0; i < 6; ++i) v.update(0.0, 0.25);
        EXPECT_NEAR(v.value, c.value, kEps) << c.clamp;
        EXPECT_NEAR(v.progress, c.progress, kEps) << c.clamp;
    }
}

TEST_F(InterpolatedValueTest, ZeroOrNegativeSpeedsAndSteps) {
    // The stored speed is 2.
    InterpolatedValue v(1, true, false, 2.0f);
    v.set(1.0f);
    // A speed of 0 or below keeps the stored one.
    for (float speed : {0.0f, -1.0f}) {
        // setTarget with a speed of 0 or -1 leaves the stored 2 in place.
        v.setTarget(3.0f, speed);
        EXPECT_EQ(v.speed, 2.0f) << speed;
    }
    // A positive speed replaces the stored one.
    v.setTarget(3.0f, 4.0f);
    EXPECT_EQ(v.speed, 4.0f);

    // A zero step does not move; a negative one moves back, held at the start by the clamp.
    v.setTarget(3.0f, 1.0f);
    v.update(0.0, 0.0);
    EXPECT_EQ(v.value, 1.0f);
    // A step of -5 would take the progress to -5; the clamp holds the progress at 0 and the value
    // at the start 1.
    v.update(0.0, -5.0);
    EXPECT_EQ(v.progress, 0.0f);
    EXPECT_EQ(v.value, 1.0f);

    // Stored speeds of 0 or below: a move that never advances, or one that runs backwards.
    InterpolatedValue still(1, false, false, 0.0f);
    still.set(4.0f);
    still.setTarget(8.0f, 0.0f);
    still.update(0.0, 10.0);
    EXPECT_EQ(still.value, 4.0f);
    // Writing the field directly gets round setTarget's rule. A 0.5 step then gives progress -0.5,
    // and the unclamped line gives 4 + 4 * -0.5 = 2.
    still.speed = -1.0f;
    still.update(0.0, 0.5);
    EXPECT_NEAR(still.value, 2.0f, kEps);
}

TEST_F(InterpolatedValueTest, RestartingMidWayStartsFromTheCurrentValue) {
    InterpolatedValue v(1, true, false, 1.0f);
    v.set(0.0f);
    // Speed 0 keeps the constructor's 1, so the 0.5 step below gives 0 + 10 * 0.5 = 5.
    v.setTarget(10.0f, 0.0f);
    v.update(0.0, 0.5);
    ASSERT_NEAR(v.value, 5.0f, kEps);
    // The restart takes the current 5 as the new start with progress 0 and speed 2. A 0.25 step
    // then gives progress 0.5 and a value of 5 + -10 * 0.5 = 0.
    v.setTarget(-5.0f, 2.0f);
    EXPECT_EQ(v.from, 5.0f);
    EXPECT_EQ(v.progress, 0.0f);
    v.update(0.0, 0.25);
    EXPECT_NEAR(v.value, 0.0f, kEps);

    // moveTarget keeps start and progress, only the end moves.
    v.moveTarget(15.0f);
    EXPECT_EQ(v.from, 5.0f);
    EXPECT_NEAR(v.progress, 0.5f, kEps);
    // A zero step recomputes the value without advancing it: 5 + 10 * 0.5 = 10.
    v.update(0.0, 0.0);
    EXPECT_NEAR(v.value, 10.0f, kEps);
}

TEST_F(InterpolatedValueTest, WrapsAnglesIntoOneTurn) {
    struct Case { float in, out; };
    // Every row must land in [0, 2π), infinity and NaN included, and both of those give 0. For
    // -0.5 the result is 2π - 0.5. For -20 the negative fmod remainder is lifted by one turn.
    const Case cases[] = {
        {-0.5f, 5.7831855f},
        {0.0f, 0.0f},
        {7.0f, 7.0f - M_2PI},
        {M_2PI, 0.0f},
        {-M_2PI, 0.0f},
        {-1e-9f, 0.0f},   // would round up to a whole turn
        {-20.0f, std::fmod(-20.0f, M_2PI) + M_2PI},
        {std::numeric_limits<float>::infinity(), 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        const float w = InterpolatedValue::wrapAngle(c.in);
        EXPECT_NEAR(w, c.out, kEps) << c.in;
        EXPECT_GE(w, 0.0f) << c.in;
        EXPECT_LT(w, M_2PI) << c.in;
    }
    // With wrap on, set stores the wrapped value.
    InterpolatedValue v(1, true, true, 1.0f);
    v.set(-0.5f);
    EXPECT_FLOAT_EQ(v.value, 5.7831855f);
}

TEST_F(InterpolatedValueTest, WrappedMovesGoTheShortWay) {
    struct Case { float start, target, to; };
    // With wrap on, setTarget moves the end by whole turns to within half a turn of the start, so
    // the end can lie outside [0, 2π). From 6.2, the target 0.1 becomes 0.1 + 2π ≈ 6.383, a move
    // of about 0.183 instead of 6.1.
    const Case cases[] = {
        {6.2f, 0.1f, 0.1f + M_2PI},     // up through a whole turn
        {0.1f, 6.2f, 6.2f - M_2PI},     // down through zero
        {1.0f, 2.0f, 2.0f},             // no turn needed
        {0.0f, QEL_PI, QEL_PI},         // exactly half a turn is not adjusted
        {1.0f, 1.0f + 4 * M_2PI, 1.0f}, // several turns away
    };
    for (const Case& c : cases) {
        InterpolatedValue v(1, true, true, 1.0f);
        v.set(c.start);
        v.setTarget(c.target, 1.0f);
        // 1e-4 rather than kEps because adding or removing several turns of a float 2π adds up
        // rounding error.
        EXPECT_NEAR(v.to, c.to, 1e-4f) << c.start << " -> " << c.target;
    }
}

TEST_F(InterpolatedValueTest, AWrappedMoveEndsInsideOneTurn) {
    InterpolatedValue v(1, true, true, 1.0f);
    v.set(6.2f);
    v.setTarget(0.1f, 1.0f);
    // 0.1 + 2π ≈ 6.3831855, just above the start.
    EXPECT_FLOAT_EQ(v.to, 6.3831855f);
    v.update(0.0, 0.5);
    EXPECT_GT(v.value, 6.2f);
    EXPECT_LT(v.value, 6.3831855f);
    EXPECT_FLOAT_EQ(v.to, 6.3831855f);   // not wrapped before the end
    // Only at progress 1 are the end and the value both brought back into one turn, to about 0.1.
    v.update(0.0, 0.5);
    EXPECT_NEAR(v.to, 0.1f, 1e-6f);
    EXPECT_NEAR(v.value, 0.1f, 1e-6f);
}

TEST_F(InterpolatedValueTest, MoveTargetOfAnAngleStaysNearTheOldEnd) {
    struct Case { float oldTo, target, expected; };
    // With wrap on, moveTarget moves the new end by whole turns to within half a turn of the old
    // end; the old end is written directly here. -6 becomes about 0.283, and 0.2 next to 6 becomes
    // 0.2 + 2π.
    const Case cases[] = {
        {0.5f, 0.5f + 3 * M_2PI, 0.5f},
        {0.5f, -6.0f, -6.0f + M_2PI},
        {6.0f, 0.2f, 0.2f + M_2PI},
        {0.0f, 1e30f, 0.0f},                                         // too large for single turns
        {0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        InterpolatedValue v(1, true, true, 1.0f);
        v.to = c.oldTo;
        v.moveTarget(c.target);
        // An infinite target passes through unchanged. For 1e30 the float spacing is far wider
        // than a turn, so only the half-turn bound is checked, not an exact value.
        if (std::isfinite(c.expected)) {
            EXPECT_LE(std::fabs(v.to - c.oldTo), QEL_PI + 1e-4f) << c.target;
            if (c.target < 1e20f) {
                EXPECT_NEAR(v.to, c.expected, 1e-4f) << c.target;
            }
        } else {
            EXPECT_EQ(v.to, c.expected);
        }
    }
}

TEST_F(InterpolatedValueTest, AngleCurvesGoTheShortWay) {
    struct Case { float from, to, t, expected; };
    // The start is the one moved by a turn, so the end given comes out exactly at t = 1. From 6 to
    // 0.2 at t = 0 the result is 6 - 2π ≈ -0.283, outside one turn. From -0.5 to 0.5 the half
    // gives 0.
    const Case cases[] = {
        {6.0f, 0.2f, 0.0f, 6.0f - M_2PI},
        {6.0f, 0.2f, 1.0f, 0.2f},
        {0.2f, 6.0f, 0.0f, 0.2f + M_2PI},   // the start moves, the end stays
        {0.2f, 6.0f, 1.0f, 6.0f},
        {-0.5f, 0.5f, 0.5f, 0.0f},
        {1.0f, 2.0f, 0.5f, 1.5f},
        {0.0f, QEL_PI, 0.5f, QEL_PI_2},   // half a turn: not adjusted
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(InterpolatedValue::interpolateAngle(1, c.from, c.to, c.t), c.expected, 1e-4f)
            << c.from << " -> " << c.to << " at " << c.t;
    }
    // Clamped, t = 2 stops at the end 0.2.
    EXPECT_NEAR(InterpolatedValue::interpolateAngleClamped(1, 6.0f, 0.2f, 2.0f), 0.2f, 1e-4f);
    // Unclamped, the line goes on past the end by one more move: 0.2 + (0.2 - (6 - 2π)) ≈ 0.683.
    EXPECT_NEAR(InterpolatedValue::interpolateAngle(1, 6.0f, 0.2f, 2.0f), 0.2f + (0.2f - (6.0f - M_2PI)), 1e-4f);
}

TEST_F(InterpolatedValueTest, BezierValues) {
    struct Case { float s, st, e, et, t, plain, clamped; };
    // The arguments are start, start tangent, end, end tangent and t. With zero tangents from 0 to
    // 1: t = 0.25 gives 0.1875 - 0.03125 = 0.15625, t = 2 gives 12 - 16 = -4, and t = -1 gives 3 +
    // 2 = 5. The clamped forms give 1 and 0 for the last two.
    const Case cases[] = {
        {0, 0, 1, 0, 0.5f, 0.5f, 0.5f},
        {0, 0, 1, 0, 0.25f, 0.15625f, 0.15625f},   // 3t^2 - 2t^3 without tangents
        {2, 1, 5, 1, 0.0f, 2.0f, 2.0f},
        {2, 1, 5, 1, 1.0f, 5.0f, 5.0f},
        {0, 0, 1, 0, 2.0f, -4.0f, 1.0f},           // the cubic goes on outside [0, 1]
        {0, 0, 1, 0, -1.0f, 5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(InterpolatedValue::bezierValue(c.s, c.st, c.e, c.et, c.t), c.plain, kEps) << c.t;
        EXPECT_NEAR(InterpolatedValue::bezierValueClamped(c.s, c.st, c.e, c.et, c.t), c.clamped, kEps) << c.t;
    }
}

TEST_F(InterpolatedValueTest, ReplicatesTheMoveButNotTheValue) {
    InterpolatedValue sender(1, false, false, 0.0f);
    sender.set(1.0f);
    // At speed 0.5, the one-second update below leaves the progress at 0.5. The type is changed
    // after the update, so the packet carries 3.
    sender.setTarget(3.0f, 0.5f);
    sender.update(0.0, 1.0);
    sender.type = 3;
    Packet packet(0, 256);
    sender.netSerializeWithType(&packet);
    EXPECT_EQ(packet.getLength(), 1 + 4 * 2 + 1);   // the base's child-list bit first
    packet.rewindToRead();

    // The receiver starts with a different type, speed, clamp and wrap. Afterwards the speed,
    // ends, progress and type match the sender, but clamp and wrap keep the receiver's own true:
    // they are not sent.
    InterpolatedValue receiver(1, true, true, 9.0f);
    receiver.netSerializeWithType(&packet);
    EXPECT_FALSE(packet.isBroken());
    EXPECT_EQ(receiver.speed, 0.5f);
    EXPECT_EQ(receiver.from, 1.0f);
    EXPECT_EQ(receiver.to, 3.0f);
    EXPECT_EQ(receiver.progress, 0.5f);
    EXPECT_EQ(receiver.type, 3);
    EXPECT_EQ(receiver.value, 0.0f);   // computed on the next update
    EXPECT_TRUE(receiver.clamp);
    EXPECT_TRUE(receiver.wrap);
}

TEST_F(InterpolatedValueTest, AReceivedUnknownTypeOrCutDataKeepsTheType) {
    struct Case { int32_t sent; bool cut; };
    // 18, -1 and 1000000 lie outside 0 to 17. The cut case sends the valid 5, but its read falls
    // one short of the packet's length.
    const Case cases[] = {{18, false}, {-1, false}, {1000000, false}, {5, true}};
    for (const Case& c : cases) {
        InterpolatedValue sender(1, false, false, 1.0f);
        sender.type = c.sent;
        Packet packet(0, 256);
        sender.netSerializeWithType(&packet);
        packet.rewindToRead();
        // Reading one less than was written makes the read of the last field fail.
        if (c.cut) packet.setReadSize(packet.getLength() - 1);
        InterpolatedValue receiver(2, false, false, 1.0f);
        receiver.netSerializeWithType(&packet);
        EXPECT_EQ(receiver.type, 2) << c.sent;
        // Update is fatal for an unknown type, as the death test below shows, so getting past it
        // proves the kept type is valid.
        receiver.update(0.0, 0.1);   // still a known curve: no fatal error
    }
}

TEST_F(InterpolatedValueTest, NonFiniteInputGivesAKnownValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double forever = std::numeric_limits<double>::infinity();
    struct Row {
        const char* what;
        int32_t type;
        bool clamp, wrap;
        std::function<void(InterpolatedValue&)> run;
        // Every row starts from a fresh value with speed 1 and then checks value, end and speed.
        float value, to, speed;   // afterwards; NaN where NaN must come out
    };
    // A NaN target on an angle is taken as 0, so half way from 1 gives 0.5. In the NaN-speed row
    // the old 1 is kept: 0 + 4 * 0.5 = 2. An infinite speed, clamped, reaches the end at once and
    // keeps the infinite speed. In the row after the mending set, the end is 2 as well, so set
    // resets the end too.
    const Row rows[] = {
        {"angle set to NaN starts at 0", 1, false, true, [&](InterpolatedValue& v) { v.set(nan); }, 0, 0, 1},
        {"angle set to infinity starts at 0", 1, false, true, [&](InterpolatedValue& v) { v.set(-inf); }, 0, 0, 1},
        {"angle aimed at NaN turns to 0", 1, false, true,
         [&](InterpolatedValue& v) { v.set(1); v.setTarget(nan, 1); v.update(0, 0.5); }, 0.5f, 0, 1},
        {"angle aimed at infinity turns to 0", 1, false, true,
         [&](InterpolatedValue& v) { v.set(1); v.setTarget(inf, 1); v.update(0, 1); }, 0, 0, 1},
        {"angle's end moved to -infinity: infinite mid-way, 0 at the end", 1, false, true,
         [&](InterpolatedValue& v) {
             v.set(1);
             v.setTarget(2, 1);
             v.moveTarget(-inf);
             v.update(0, 0.5);
             EXPECT_EQ(v.value, -inf);
             v.update(0, 0.5);
         }, 0, 0, 1},
        {"all of it on one angle", 6, false, true,
         [&](InterpolatedValue& v) { v.set(nan); v.setTarget(inf, nan); v.moveTarget(-inf); v.update(0, 1); }, 0, 0, 1},
        {"a speed that is no number keeps the old one", 1, false, false,
         [&](InterpolatedValue& v) { v.set(0); v.setTarget(4, nan); v.update(0, 0.5); }, 2, 4, 1},
        {"an infinite speed, clamped: there at once", 1, true, false,
         [&](InterpolatedValue& v) { v.set(0); v.setTarget(4, inf); v.update(0, 0.5); }, 4, 4, inf},
        {"an infinite step, clamped: there at once", 6, true, false,
         [&](InterpolatedValue& v) { v.set(0); v.setTarget(3, 1); v.update(0, forever); }, 3, 3, 1},
        {"an infinite step, unclamped, linear: runs off", 1, false, false,
         [&](InterpolatedValue& v) { v.set(0); v.setTarget(3, 1); v.update(0, forever); }, inf, 3, 1},
        {"a number set to NaN stays NaN through a move", 1, true, false,
         [&](InterpolatedValue& v) { v.set(nan); v.setTarget(1, 1); v.update(0, 0.5); }, nan, 1, 1},
        {"and a set mends it", 1, true, false,
         [&](InterpolatedValue& v) { v.set(nan); v.setTarget(1, 1); v.update(0, 0.5); v.set(2); }, 2, 2, 1},
        {"a move to infinity", 1, true, false,
         [&](InterpolatedValue& v) { v.set(0); v.setTarget(inf, 1); v.update(0, 0.5); }, inf, inf, 1},
    };
    // An infinite expectation must match exactly, a NaN expectation accepts any NaN, and anything
    // else must lie within kEps.
    auto same = [](float a, float b) {
        if (std::isnan(b) || std::isinf(b)) return std::isnan(b) ? std::isnan(a) : a == b;
        return std::fabs(a - b) <= kEps;
    };
    for (const Row& row : rows) {
        InterpolatedValue v(row.type, row.clamp, row.wrap, 1.0f);
        row.run(v);
        EXPECT_TRUE(same(v.value, row.value)) << row.what << ": value " << v.value << ", expected " << row.value;
        EXPECT_TRUE(same(v.to, row.to)) << row.what << ": to " << v.to << ", expected " << row.to;
        EXPECT_TRUE(same(v.speed, row.speed)) << row.what << ": speed " << v.speed << ", expected " << row.speed;
    }
    // A NaN t comes out of type 14 as NaN. The clamped type 6 at plus or minus infinity gives the
    // ends 1 and 0.
    EXPECT_TRUE(std::isnan(InterpolatedValue::interpolate(14, 0.0f, 1.0f, nan)));
    EXPECT_NEAR(InterpolatedValue::interpolateClamped(6, 0.0f, 1.0f, inf), 1.0f, kEps);
    EXPECT_NEAR(InterpolatedValue::interpolateClamped(6, 0.0f, 1.0f, -inf), 0.0f, kEps);
}

TEST_F(InterpolatedValueDeath, UnknownTypesAreFatal) {
    for (int32_t type : {18, -1, 1000}) {
        // The fatal message names the bad type in parentheses.
        const std::string text = "Unknown InterpolatedValue type (" + std::to_string(type) + ")";
        EXPECT_QEL_FATAL(InterpolatedValue::interpolate(type, 0.0f, 1.0f, 0.5f), text);
    }
    // It also names the function that failed.
    EXPECT_QEL_FATAL(InterpolatedValue::interpolate(99, 0.0f, 1.0f, 0.5f), "Function: interpolate()");
    // The constructor accepts type 42; only update reaches the fatal path.
    InterpolatedValue v(42, false, false, 1.0f);
    EXPECT_QEL_FATAL(v.update(0.0, 0.1), "Unknown InterpolatedValue type (42)");
}

TEST_F(InterpolatedValueDeath, HasNoPropertyList) {
    InterpolatedValue v(1, false, false, 1.0f);
    PropertyContainer container(L"value", 0);
    EXPECT_QEL_FATAL(v.addPropertiesTo(&container), "Unimplemented.");
    // Each expectation runs in its own child process, so the second call is still a fresh call and
    // checks a different part of the message.
    EXPECT_QEL_FATAL(v.addPropertiesTo(&container), "Function: addPropertiesTo()");
}
