// BezierPath: positions, lengths and directions at sample distances in each evaluation style,
// looping, extrapolation, paths of no length, the fatal cases, and a received path that replaces
// (never extends) what the receiver held.
#include <cmath>

#include <gtest/gtest.h>

#include "BezierPath.h"
#include "BezierSegment.h"
#include "Packet.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace bezierpathtest {

namespace {

constexpr float kBezierPathPi = 3.14159265f;

class BezierPathTest : public testing::Test {
protected:
    qeltest::BareEngine engine;
};

void addPoints(BezierPath& path, std::initializer_list<std::pair<Vector, Vector>> points) {
    for (const auto& p : points) path.addPoint(p.first, p.first.z, p.second, p.second.z);
}

// A straight run from (0, 0) to (100, 0) with zero tangents: the curve eases in and out along it.
void straightWithoutTangents(BezierPath& path) { addPoints(path, {{Vector(0, 0, 0), Vector()}, {Vector(100, 0, 0), Vector()}}); }

// A quarter turn from (100, 0) heading up to (0, 100) heading left.
void quarterTurn(BezierPath& path) {
    addPoints(path, {{Vector(100, 0, 0), Vector(0, 55, 0)}, {Vector(0, 100, 0), Vector(-55, 0, 0)}});
}

float wrapped(float a) {
    float w = std::fmod(a, 2 * kBezierPathPi);
    return w < 0 ? w + 2 * kBezierPathPi : w;
}

}  // namespace

TEST_F(BezierPathTest, PointsBuildContiguousSegments) {
    BezierPath path;
    path.addPoint(Vector(0, 0, 0), 0.0f, Vector(10, 0, 0), 0.0f);
    EXPECT_EQ(path.segmentCount(), 0);
    EXPECT_TRUE(path.hasPendingPoint);
    path.addPoint(Vector(100, 0, 0), 0.0f, Vector(10, 0, 0), 0.0f);
    ASSERT_EQ(path.segmentCount(), 1);
    EXPECT_FALSE(path.hasPendingPoint);
    EXPECT_FLOAT_EQ(path.totalLength, path.segmentAt(0)->length);
    path.addPoint(Vector(100, 100, 0), 0.0f, Vector(0, 10, 0), 0.0f);
    path.close();
    ASSERT_EQ(path.segmentCount(), 3);
    EXPECT_TRUE(path.loop);
    EXPECT_EQ(path.segmentAt(1)->p0, path.segmentAt(0)->p1);
    EXPECT_EQ(path.segmentAt(1)->t0, path.segmentAt(0)->t1);
    EXPECT_EQ(path.segmentAt(2)->p1, Vector(0, 0, 0));      // back at the first point
    EXPECT_EQ(path.segmentAt(2)->t1, Vector(10, 0, 0));     // with the first tangent
    EXPECT_FLOAT_EQ(path.totalLength,
                    path.segmentAt(0)->length + path.segmentAt(1)->length + path.segmentAt(2)->length);
    path.clear();
    EXPECT_EQ(path.segmentCount(), 0);
    EXPECT_FALSE(path.loop);
    EXPECT_EQ(path.totalLength, 0.0f);
}

TEST_F(BezierPathTest, PositionsAtDistancesByStyle) {
    // The distance picks the segment's t in proportion, so on the eased straight curve a quarter
    // of the length is t = 0.25: 15.625 units along the curve, 25 along the chord.
    BezierPath path;
    straightWithoutTangents(path);
    EXPECT_NEAR(path.totalLength, 100.0f, 1e-3);
    struct Case { int32_t style; float distance; float x; };
    const Case cases[] = {
        {BezierPath::STYLE_BEZIER, 0.0f, 0.0f},    {BezierPath::STYLE_BEZIER, 25.0f, 15.625f},
        {BezierPath::STYLE_BEZIER, 50.0f, 50.0f},  {BezierPath::STYLE_BEZIER, 100.0f, 100.0f},
        {BezierPath::STYLE_LINEAR, 25.0f, 25.0f},  {BezierPath::STYLE_LINEAR, 75.0f, 75.0f},
        {BezierPath::STYLE_MIXED, 25.0f, 25.0f},   {BezierPath::STYLE_BEZIER, 130.0f, 100.0f},   // clamped
        {BezierPath::STYLE_LINEAR, -30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        path.style = c.style;
        float angle = -1.0f;
        const Vector p = path.evaluateStyle(&angle, c.distance);
        EXPECT_NEAR(p.x, c.x, 1e-2) << "style " << c.style << " at " << c.distance;
        EXPECT_NEAR(p.y, 0.0f, 1e-4) << "style " << c.style << " at " << c.distance;
        EXPECT_NEAR(wrapped(angle), 0.0f, 1e-4) << "style " << c.style << " at " << c.distance;
        // The parameter twin reaches the same place at distance / length.
        const Vector q = path.evaluateStyleParam(nullptr, c.distance / path.totalLength);
        EXPECT_NEAR(q.x, p.x, 1e-3);
    }
}

TEST_F(BezierPathTest, DirectionsFollowTheCurveOrTheChord) {
    BezierPath path;
    quarterTurn(path);
    const BezierSegment& s = *path.segmentAt(0);
    ASSERT_EQ(s.sampleAngles.size(), 8u);
    EXPECT_NEAR(s.sampleAngles.front(), kBezierPathPi / 2, 0.02f);   // leaving upwards
    EXPECT_FLOAT_EQ(s.sampleAngles.back(), kBezierPathPi);           // the end tangent's own direction
    struct Case { float u; float bezier; float linear; };
    const Case cases[] = {
        {0.0f, kBezierPathPi / 2, 3 * kBezierPathPi / 4},
        {0.5f, 3 * kBezierPathPi / 4, 3 * kBezierPathPi / 4},
        {1.0f, kBezierPathPi, 3 * kBezierPathPi / 4},
    };
    for (const Case& c : cases) {
        float a = 0.0f;
        path.evaluateParam(&a, false, false, c.u);
        EXPECT_NEAR(wrapped(a), c.bezier, 0.03f) << "curve at " << c.u;
        path.evaluateMixedParam(&a, false, false, c.u);
        EXPECT_NEAR(wrapped(a), c.bezier, 0.03f) << "mixed at " << c.u;
        path.evaluateLinearParam(&a, false, false, c.u);
        EXPECT_NEAR(wrapped(a), c.linear, 1e-4f) << "chord at " << c.u;
    }
    // Half-way the curve is on the diagonal; the chord is at the chord's midpoint.
    const Vector mid = path.evaluateParam(nullptr, false, false, 0.5f);
    EXPECT_NEAR(mid.x, mid.y, 1e-3);
    EXPECT_GT(mid.x, 50.0f);
    const Vector chordMid = path.evaluateLinearParam(nullptr, false, false, 0.5f);
    EXPECT_NEAR(chordMid.x, 50.0f, 1e-3);
    EXPECT_NEAR(chordMid.y, 50.0f, 1e-3);
    // The length is the polyline through eight samples: a little below the true arc (about 157).
    EXPECT_GT(path.totalLength, 141.4f);
    EXPECT_LT(path.totalLength, 160.0f);
}

TEST_F(BezierPathTest, EndTangentOfZeroTakesTheLastDirectionFromTheEndPoint) {
    BezierPath path;
    addPoints(path, {{Vector(0, 0, 0), Vector(0, 100, 0)}, {Vector(100, 0, 0), Vector()}});
    const BezierSegment& s = *path.segmentAt(0);
    const Vector before = s.pointAt(6.0f / 7.0f);
    EXPECT_FLOAT_EQ(s.sampleAngles.back(), std::atan2(0.0f - before.y, 100.0f - before.x));
}

TEST_F(BezierPathTest, SampleAnglesInterpolateTheShortWayRound) {
    BezierSegment s(Vector(0, 0, 0), Vector(), Vector(1, 0, 0), Vector());
    const float deg = kBezierPathPi / 180.0f;
    s.sampleAngles[0] = 350.0f * deg;
    s.sampleAngles[1] = 10.0f * deg;
    const float half = BezierPath::tangentAngle(s, 0.5f / 7.0f);
    EXPECT_NEAR(std::cos(half), 1.0f, 1e-5);   // 0 degrees, not 180
    EXPECT_NEAR(std::sin(half), 0.0f, 1e-5);
}

TEST_F(BezierPathTest, ExtrapolationAndLooping) {
    BezierPath open;
    addPoints(open, {{Vector(0, 0, 3), Vector(30, 0, 0)}, {Vector(100, 0, 3), Vector(30, 0, 0)}});
    const float L = open.totalLength;
    struct Case { bool end; bool start; float distance; float x; };
    const Case cases[] = {
        {false, false, L + 50.0f, 100.0f}, {true, false, L + 50.0f, 150.0f},
        {false, false, -20.0f, 0.0f},      {false, true, -20.0f, -20.0f},
        {true, true, L / 2, 50.0f},
    };
    for (const Case& c : cases) {
        const Vector p = open.evaluate(nullptr, c.end, c.start, c.distance);
        EXPECT_NEAR(p.x, c.x, 0.5f) << c.distance << " end " << c.end << " start " << c.start;
        EXPECT_NEAR(p.y, 0.0f, 1e-3);
        EXPECT_FLOAT_EQ(p.z, 3.0f);   // the depth of the end it left
    }
    // A closed path: total plus x is x; a negative distance stays at the start.
    BezierPath ring;
    addPoints(ring, {{Vector(100, 0, 0), Vector(0, 100, 0)}, {Vector(-100, 0, 0), Vector(0, -100, 0)}});
    ring.close();
    const float T = ring.totalLength;
    for (float x : {10.0f, 0.3f * T, 0.8f * T}) {
        const Vector a = ring.evaluate(nullptr, false, false, x);
        const Vector b = ring.evaluate(nullptr, false, false, x + T);
        EXPECT_NEAR(a.x, b.x, 1e-2) << x;
        EXPECT_NEAR(a.y, b.y, 1e-2) << x;
    }
    const Vector before = ring.evaluate(nullptr, false, false, -25.0f);
    EXPECT_NEAR(before.x, 100.0f, 1e-3);
    EXPECT_NEAR(before.y, 0.0f, 1e-3);
}

TEST_F(BezierPathTest, PathOfNoLengthIsItsStartPoint) {
    for (bool closed : {false, true}) {
        BezierPath path;
        addPoints(path, {{Vector(5, 7, 0), Vector()}, {Vector(5, 7, 0), Vector()}});
        if (closed) path.close();
        EXPECT_EQ(path.totalLength, 0.0f);
        for (float d : {0.0f, 10.0f, -10.0f}) {
            for (int32_t style : {0, 1, 2}) {
                path.style = style;
                float a = 0.0f;
                const Vector p = path.evaluateStyle(&a, d);
                EXPECT_EQ(p, Vector(5, 7, 0)) << "closed " << closed << " style " << style << " at " << d;
                EXPECT_TRUE(std::isfinite(a));
                EXPECT_EQ(path.evaluateStyleParam(nullptr, 0.5f), Vector(5, 7, 0));
            }
        }
    }
}

TEST_F(BezierPathTest, FatalWithoutSegmentsOrWithAnUnknownStyle) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_QEL_FATAL(
        {
            BezierPath path;
            path.addPoint(Vector(1, 1, 0), 0.0f, Vector(), 0.0f);
            path.evaluate(nullptr, false, false, 0.0f);
        },
        "!segments.isEmpty()");
    EXPECT_QEL_FATAL(
        {
            BezierPath path;
            straightWithoutTangents(path);
            path.style = 3;
            path.evaluateStyle(nullptr, 0.0f);
        },
        "Should not be here.");
}

TEST_F(BezierPathTest, ReceivedPathReplacesWhatWasHeld) {
    BezierPath sent;
    addPoints(sent, {{Vector(0, 0, 9), Vector(0, 50, 0)}, {Vector(100, 0, 9), Vector(0, -50, 0)},
                     {Vector(200, 50, 9), Vector(50, 0, 0)}});
    Packet out(Packet::FLAG_REPLICATION, 512);
    sent.netSerializeChildren(&out);
    const int32_t written = out.getLength();
    BezierPath received;
    addPoints(received, {{Vector(7, 7, 0), Vector()}, {Vector(8, 8, 0), Vector()}});   // stale
    for (int32_t time = 0; time < 2; ++time) {   // the same state applied twice
        out.setReadSize(written);
        received.netSerializeChildren(&out);
        EXPECT_FALSE(out.isBroken());
        ASSERT_EQ(received.segmentCount(), 2) << "application " << time + 1;
        EXPECT_NEAR(received.totalLength, sent.totalLength, sent.totalLength * 1e-3);
        EXPECT_EQ(received.segmentAt(0)->p0, Vector(0, 0, 0));   // the depth does not travel
        EXPECT_EQ(received.segmentAt(1)->p0, received.segmentAt(0)->p1);
        EXPECT_EQ(received.segmentAt(1)->p1, Vector(200, 50, 0));
        const Vector a = sent.evaluate(nullptr, false, false, 120.0f);
        const Vector b = received.evaluate(nullptr, false, false, 120.0f);
        EXPECT_NEAR(a.x, b.x, 0.2f);
        EXPECT_NEAR(a.y, b.y, 0.2f);
    }
}

}  // namespace bezierpathtest
