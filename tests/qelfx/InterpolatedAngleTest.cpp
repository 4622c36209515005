// The angle curve: short-way ranges, ranges that continue the previous one, values always inside
// one turn, replication of the ends, and the fatal paths.
#include <cmath>
#include <limits>

#include "InterpolatedAngle.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "QelMath.h"
#include "TestSupport.h"

using qeltest::BareEngine;

namespace {

class InterpolatedAngleTest : public testing::Test {
protected:
    BareEngine engine;
};

// Fast death tests fork at the statement, so the engine the fixture built is already there in the
// child.
class InterpolatedAngleDeath : public InterpolatedAngleTest {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

}  // namespace

// With the shortest way on, a pair more than half a turn apart has its start moved by a whole turn
// towards the end: 6 to 0.2 differs by -5.8, so from becomes 6 - 2π ≈ -0.2832.
TEST_F(InterpolatedAngleTest, ShortestWayRanges) {
    struct Case { float a, b, from, to; };
    const Case cases[] = {
        {6.0f, 0.2f, 6.0f - M_2PI, 0.2f},      // rises through 0
        {0.2f, 6.0f, 0.2f + M_2PI, 6.0f},      // falls through 0
        {1.0f, 2.0f, 1.0f, 2.0f},
        {0.0f, QEL_PI, 0.0f, QEL_PI},          // exactly half a turn: left as it is
        {-1.0f, 8.0f, -1.0f, 8.0f - M_2PI},     // wrapped, then the start loses the turn again
    };
    for (const Case& c : cases) {
        InterpolatedAngle angle(1, true);
        angle.setRange(true, c.a, c.b);
        EXPECT_NEAR(angle.from, c.from, 1e-5f) << c.a << " -> " << c.b;
        EXPECT_NEAR(angle.to, c.to, 1e-5f) << c.a << " -> " << c.b;
    }
    InterpolatedAngle angle(1, true);
    angle.setRange(true, 6.0f, 0.2f);
    EXPECT_FLOAT_EQ(angle.from, -0.2831855f);
}

// Unclamped, the value runs on past the ends and is wrapped into [0, 2π): t = 0.5 gives -0.0416,
// shown as 2π - 0.0416, and t = 2 gives -0.2832 + 2 × 0.4832 = 0.6832. Clamped, t stays in [0, 1].
TEST_F(InterpolatedAngleTest, ValuesStayInsideOneTurn) {
    InterpolatedAngle angle(1, false);
    angle.setRange(true, 6.0f, 0.2f);
    struct Case { float t, expected; };
    const Case cases[] = {
        {0.0f, 6.0f},
        {0.5f, M_2PI - 0.04159275f},        // half-way between -0.283 and 0.2, wrapped
        {1.0f, 0.2f},
        {2.0f, 0.6831855f},                 // unclamped: runs on
        {-1.0f, 5.5168145f},
    };
    for (const Case& c : cases) {
        const float v = angle.valueAt(c.t);
        EXPECT_GE(v, 0.0f) << c.t;
        EXPECT_LT(v, M_2PI) << c.t;
        EXPECT_NEAR(v, c.expected, 1e-5f) << c.t;
    }
    InterpolatedAngle clamped(1, true);
    clamped.setRange(true, 6.0f, 0.2f);
    EXPECT_NEAR(clamped.valueAt(2.0f), 0.2f, 1e-5f);
    EXPECT_NEAR(clamped.valueAt(-1.0f), 6.0f, 1e-5f);
}

TEST_F(InterpolatedAngleTest, RangesContinueThePreviousOne) {
    struct Case { float prevFrom, prevTo, a, b, from, to; };
    const Case cases[] = {
        {6.0f, 7.0f, 0.1f, 1.0f, 0.1f + M_2PI, 1.0f + M_2PI},
        {0.0f, 0.0f, 2 * M_2PI + 0.5f, -M_2PI - 0.5f, 0.5f, -0.5f},
        {1.0f, 2.0f, 1.5f, 2.5f, 1.5f, 2.5f},
        {0.0f, 0.0f, QEL_PI, -QEL_PI, QEL_PI, -QEL_PI},   // exactly half a turn away: kept
    };
    for (const Case& c : cases) {
        InterpolatedAngle angle(1, true);
        angle.from = c.prevFrom;
        angle.to = c.prevTo;
        angle.setRange(false, c.a, c.b);
        EXPECT_NEAR(angle.from, c.from, 1e-4f) << c.a;
        EXPECT_NEAR(angle.to, c.to, 1e-4f) << c.b;
    }
}

// ±1e30 are brought within half a turn of zero without hanging; infinite and NaN ends still give a
// value in [0, 2π), and infinite ends with the shortest way give 0.
TEST_F(InterpolatedAngleTest, HugeOrNonFiniteAnglesDoNotHang) {
    const float inf = std::numeric_limits<float>::infinity();
    InterpolatedAngle angle(1, true);
    angle.setRange(false, 1e30f, -1e30f);
    EXPECT_LE(std::fabs(angle.from), QEL_PI + 1e-4f);
    EXPECT_LE(std::fabs(angle.to), QEL_PI + 1e-4f);
    angle.setRange(false, inf, std::numeric_limits<float>::quiet_NaN());
    const float v = angle.valueAt(0.5f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, M_2PI);
    angle.setRange(true, inf, -inf);
    EXPECT_EQ(angle.valueAt(0.3f), 0.0f);
}

// Only the two ends travel: the receiver keeps its own type 1 and clamp, and 1.5..2.5 arrives
// unchanged.
TEST_F(InterpolatedAngleTest, ReplicatesItsEnds) {
    InterpolatedAngle sender(3, false);
    sender.setRange(true, 1.5f, 2.5f);
    Packet packet(0, 64);
    sender.netSerializeChildren(&packet);
    EXPECT_EQ(packet.getLength(), 1 + 4);   // the base's child-list bit, then the two ends
    packet.rewindToRead();
    InterpolatedAngle receiver(1, true);
    receiver.netSerializeChildren(&packet);
    EXPECT_EQ(receiver.from, 1.5f);
    EXPECT_EQ(receiver.to, 2.5f);
    EXPECT_EQ(receiver.type, 1);
    EXPECT_TRUE(receiver.clamp);
}

// A negative type has no curve, so valueAt stops with the fatal message; addPropertiesTo is fatal
// for this class as well.
TEST_F(InterpolatedAngleDeath, UnknownTypeAndPropertiesAreFatal) {
    InterpolatedAngle angle(-3, false);
    EXPECT_QEL_FATAL(angle.valueAt(0.5f), "Unknown InterpolatedValue type (-3)");
    PropertyContainer container(L"angle", 0);
    EXPECT_QEL_FATAL(angle.addPropertiesTo(&container), "Unimplemented.");
}
