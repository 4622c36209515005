// The eased vector: per-component curves, clamped evaluation over an unclamped progress, zero and
// negative speeds, restarts mid-way, replication in two components, and the fatal paths.
#include <cmath>
#include <limits>

#include "InterpolatedVector.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "TestSupport.h"

using qeltest::BareEngine;

namespace {

// The same tolerance as the scalar tests, applied to each component.
constexpr float kInterpolatedVectorEps = 1e-5f;

// Each component is compared separately so a failure says which one; what labels the case.
void expectNear(Vector a, Vector b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kInterpolatedVectorEps) << what;
    EXPECT_NEAR(a.y, b.y, kInterpolatedVectorEps) << what;
    EXPECT_NEAR(a.z, b.z, kInterpolatedVectorEps) << what;
}

// Each test gets its own BareEngine.
class InterpolatedVectorTest : public testing::Test {
protected:
    BareEngine engine;
};

// Death tests keep the engine fixture.
class InterpolatedVectorDeath : public InterpolatedVectorTest {
protected:
    // The fast style forks at the assertion; it is set before each death test body.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

}  // namespace

TEST_F(InterpolatedVectorTest, EachComponentFollowsTheCurve) {
    // Constructed here with type, clamp and speed, so there is no wrap. With speed 1 the elapsed
    // time is the progress. Type 2 at 0.5 is a quarter of the way: (0 + 8 * 0.25, 10 - 8 * 0.25,
    // -4 + 8 * 0.25) = (2, 8, -2).
    const Vector a(0, 10, -4), b(8, 2, 4);
    struct Case { int32_t type; bool clamp; double elapsed; Vector expected; };
    const Case cases[] = {
        {0, false, 0.5, a},                         // holds
        {1, false, 0.0, a},
        {1, false, 0.5, Vector(4, 6, 0)},
        {1, false, 1.0, b},
        {1, false, 1.5, Vector(12, -2, 8)},         // runs on past the target
        {1, true, 1.5, b},
        {2, false, 0.5, Vector(2, 8, -2)},
        {8, false, 0.5, b},                         // out and back
        {8, false, 1.0, a},
        {8, true, 1.25, a},
    };
    for (const Case& c : cases) {
        InterpolatedVector v(c.type, c.clamp, 1.0f);
        v.set(a);
        v.setTarget(b);
        v.update(0.0, c.elapsed);
        expectNear(v.value, c.expected, "type " + std::to_string(c.type) + " after " + std::to_string(c.elapsed));
    }
}

// Unlike the scalar value, clamping here stops only the value. Two one-second steps take the
// progress to 2 while the value stays at the target.
TEST_F(InterpolatedVectorTest, ClampedValueStopsWhileProgressRunsOn) {
    InterpolatedVector v(1, true, 1.0f);
    v.set(Vector(1, 1, 1));
    v.setTarget(Vector(3, 5, 7));
    v.update(0.0, 1.0);
    v.update(0.0, 1.0);
    EXPECT_FLOAT_EQ(v.progress, 2.0f);
    EXPECT_EQ(v.value, Vector(3, 5, 7));
}

TEST_F(InterpolatedVectorTest, ZeroAndNegativeSpeeds) {
    struct Case { float speed; double elapsed; bool clamp; Vector expected; };
    // Speed -1 for 0.5 gives progress -0.5 and (-1, -2, -3) unclamped, while the clamp holds the
    // start. Speed 2 with a step of -0.25 reaches the same -0.5.
    const Case cases[] = {
        {0.0f, 5.0, false, Vector(0, 0, 0)},
        {-1.0f, 0.5, false, Vector(-1, -2, -3)},
        {-1.0f, 0.5, true, Vector(0, 0, 0)},
        {2.0f, 0.0, false, Vector(0, 0, 0)},
        {2.0f, -0.25, false, Vector(-1, -2, -3)},
    };
    for (const Case& c : cases) {
        InterpolatedVector v(1, c.clamp, c.speed);
        v.set(Vector(0, 0, 0));
        v.setTarget(Vector(2, 4, 6));
        v.update(0.0, c.elapsed);
        expectNear(v.value, c.expected, std::to_string(c.speed) + " for " + std::to_string(c.elapsed));
    }
}

// Speed 2 times 0.25 gives progress 0.5, so x reaches 5.
TEST_F(InterpolatedVectorTest, RestartingMidWay) {
    InterpolatedVector v(1, true, 2.0f);
    v.set(Vector(0, 0, 0));
    v.setTarget(Vector(10, 0, 0));
    v.update(0.0, 0.25);
    ASSERT_NEAR(v.value.x, 5.0f, kInterpolatedVectorEps);
    // setTarget takes no speed here, so the stored 2 is kept; another 0.25 then lands half way to
    // (5, 10, 0).
    v.setTarget(Vector(5, 10, 0));   // speed stays 2
    EXPECT_EQ(v.from, Vector(5, 0, 0));
    EXPECT_EQ(v.progress, 0.0f);
    v.update(0.0, 0.25);
    expectNear(v.value, Vector(5, 5, 0), "restarted");
    // The end moves while the start and progress 0.5 stay, so a zero step gives (5, 10, 0).
    v.moveTarget(Vector(5, 20, 0));
    EXPECT_EQ(v.from, Vector(5, 0, 0));
    v.update(0.0, 0.0);
    expectNear(v.value, Vector(5, 10, 0), "end moved");
}

// Only x and y of both ends go into the packet. The receiver's z becomes 0, and it keeps its own
// speed 7 and type 2; only the ends and the progress 0.25 are taken.
TEST_F(InterpolatedVectorTest, ReplicatesTwoComponentsAndKeepsTheSendersZ) {
    InterpolatedVector sender(1, false, 1.0f);
    sender.set(Vector(1, 2, 3));
    sender.setTarget(Vector(4, 5, 6));
    sender.update(0.0, 0.25);
    Packet packet(0, 256);
    sender.netSerializeChildren(&packet);
    EXPECT_EQ(packet.getLength(), 1 + 5 * 2);   // the base's child-list bit first
    EXPECT_EQ(sender.from, Vector(1, 2, 3));   // writing leaves the sender's z alone
    EXPECT_EQ(sender.to, Vector(4, 5, 6));
    packet.rewindToRead();

    InterpolatedVector receiver(2, true, 7.0f);
    receiver.netSerializeChildren(&packet);
    EXPECT_EQ(receiver.from, Vector(1, 2, 0));
    EXPECT_EQ(receiver.to, Vector(4, 5, 0));
    EXPECT_EQ(receiver.progress, 0.25f);
    EXPECT_EQ(receiver.speed, 7.0f);
    EXPECT_EQ(receiver.type, 2);
}

TEST_F(InterpolatedVectorTest, NonFiniteInputGivesAKnownValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* what;
        bool clamp;
        float speed;
        Vector start, target;
        double dt;
        Vector value;   // NaN where NaN must come out
    };
    // A NaN in x leaves y and z finite. With an unclamped infinite step, z has a distance of 0,
    // and 0 times infinity gives NaN. A NaN speed here, set by the constructor, makes every
    // component NaN.
    const Row rows[] = {
        {"a NaN component stays in its component", true, 1, Vector(nan, 0, 1), Vector(inf, 1, 2), 0.5,
         Vector(nan, 0.5f, 1.5f)},
        {"infinite ends", true, 1, Vector(0, 0, 0), Vector(inf, 1, -inf), 0.5, Vector(inf, 0.5f, -inf)},
        {"an infinite step, clamped: at the target", true, 1, Vector(0, 0, 0), Vector(1, 2, 3),
         std::numeric_limits<double>::infinity(), Vector(1, 2, 3)},
        {"an infinite step, unclamped: runs off", false, 1, Vector(0, 0, 0), Vector(1, -2, 0),
         std::numeric_limits<double>::infinity(), Vector(inf, -inf, nan)},   // 0 x infinity
        {"a speed that is no number: no number anywhere", true, nan, Vector(0, 0, 0), Vector(1, 2, 3), 0.5,
         Vector(nan, nan, nan)},
    };
    // A NaN expectation accepts any NaN, an infinite one must match exactly, and anything else
    // must lie within the tolerance.
    auto same = [](float a, float b) {
        if (std::isnan(b) || std::isinf(b)) return std::isnan(b) ? std::isnan(a) : a == b;
        return std::fabs(a - b) <= kInterpolatedVectorEps;
    };
    for (const Row& row : rows) {
        InterpolatedVector v(1, row.clamp, row.speed);
        v.set(row.start);
        v.setTarget(row.target);
        v.update(0.0, row.dt);
        EXPECT_TRUE(same(v.value.x, row.value.x)) << row.what << ": x " << v.value.x;
        EXPECT_TRUE(same(v.value.y, row.value.y)) << row.what << ": y " << v.value.y;
        EXPECT_TRUE(same(v.value.z, row.value.z)) << row.what << ": z " << v.value.z;
    }
    // A speed that is no number on an eased curve.
    InterpolatedVector v(6, true, nan);
    v.set(Vector(nan, 0, 1));
    v.setTarget(Vector(inf, 1, 2));
    v.update(0.0, 1.0);
    EXPECT_TRUE(std::isnan(v.value.x) && std::isnan(v.value.y) && std::isnan(v.value.z));
    // Set again, the vector is whole.
    v.set(Vector(1, 2, 3));
    EXPECT_EQ(v.value, Vector(1, 2, 3));
}

TEST_F(InterpolatedVectorDeath, UnknownTypeAndPropertiesAreFatal) {
    // The vector uses the scalar's type check, so type 18 fails with the InterpolatedValue
    // message.
    InterpolatedVector v(18, false, 1.0f);
    EXPECT_QEL_FATAL(v.update(0.0, 0.1), "Unknown InterpolatedValue type (18)");
    PropertyContainer container(L"vector", 0);
    EXPECT_QEL_FATAL(v.addPropertiesTo(&container), "Unimplemented.");
}
