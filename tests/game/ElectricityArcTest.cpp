// Electricity arcs in a running game of server and client: harmless while they brighten and dim,
// hitting a ship on their length only at full strength; a sweep that turns the short way, easing
// in and out; and their end with their life or with the object that fired them.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BulletElectricityArcA.h"
#include "BulletElectricityArcC.h"
#include "ElectricityArcSkin.h"
#include "FenceSupport.h"
#include "MotionSupport.h"
#include "InterpolatedValue.h"
#include "PoultrySupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace electricityarctest {
using namespace fencetest;
using poultrytest::PoultryWorld;

namespace {
constexpr float kArcTestPi = 3.14159265358979323846f;

// How far apart two angles are, the short way round.
float arcAngleApart(float a, float b) {
    const float d = std::fabs(InterpolatedValue::wrapAngle(a) - InterpolatedValue::wrapAngle(b));
    return std::fmin(d, 2.0f * kArcTestPi - d);
}

// A boss stand-in: a post that fires the arcs and may be taken away.
struct ElectricArcWorld {
    PoultryWorld w;
    FencePost* firer = nullptr;
    ElectricArcWorld() {
        firer = spawnPost(w.game(), Vector(-300.0f, 200.0f, 0.0f));
        w.game().run(2);
    }
    motiontest::BoltTarget* target(Vector at, float radius = 10.0f) {
        motiontest::BoltTarget* t = motiontest::spawnTarget(w.game(), at, radius);
        w.game().run(3);
        poultrytest::AsRole as(w.server());
        t->placeAt(at);   // it has stood still since its last frame
        return t;
    }
};
}  // namespace

TEST(ElectricityArc, HarmlessWhileBrighteningAndDimmingHitsOnlyAtFullStrength) {
    ElectricArcWorld g;
    // High on the playfield, out of the way of the player's own ship.
    const Vector from(-300.0f, 150.0f, 0.0f);
    motiontest::BoltTarget* ship = g.target(from + Vector(400.0f, 0.0f, 0.0f));
    BulletElectricityArcA* arc = fireArc<BulletElectricityArcA>(g.w.game(), g.firer, from, 0.0f, 0.33, 0.1);
    const int32_t id = arc->objectUID;
    double firstHit = -1.0, lastHit = -1.0, goneAt = -1.0;
    float strengthEarly = -1.0f, strengthLate = -1.0f;
    int32_t hits = 0;
    const double start = g.w.game().gameTime;
    while (g.w.game().gameTime - start < 3.3) {
        g.w.game().frame();
        const double t = g.w.game().gameTime - start;
        if (ship->hits > hits) {
            hits = ship->hits;
            if (firstHit < 0.0) firstHit = t;
            lastHit = t;
        }
        if (BulletElectricityArc* seen = twinOf<BulletElectricityArc>(id, g.w.client())) {
            if (strengthEarly < 0.0f && t >= 0.15) strengthEarly = seen->arc->widthScale;
            if (strengthLate < 0.0f && t >= 2.88) strengthLate = seen->arc->widthScale;
        }
        if (goneAt < 0.0 && onNeither(g.w.game(), id)) goneAt = t;
    }
    const double step = gametest::GameHarness::kStep;
    EXPECT_NEAR(firstHit, 0.303, 2 * step) << "harmless while brightening";
    EXPECT_NEAR(lastHit, 2.727, 2 * step) << "harmless while dimming";
    EXPECT_NEAR(goneAt, 3.03, 3 * step);
    EXPECT_GT(hits, 100) << "a hit every frame at full strength";
    EXPECT_EQ(twinOf<motiontest::BoltTarget>(ship, g.w.client())->hits, ship->hits) << "every hit ran on both peers";
    // The clients draw it thin while it brightens and dims.
    EXPECT_NEAR(strengthEarly, 0.5f, 0.06f);
    EXPECT_NEAR(strengthLate, 0.5f, 0.06f);
    EXPECT_EQ(g.w.censusDifference(), "");
}

TEST(ElectricityArc, HitsAShipOnItsLengthOnly) {
    struct Case {
        const char* what;
        Vector offset;   // the ship's centre from the arc's start; the arc points right, 2,400 long
        bool hit;
    };
    const Case cases[] = {
        {"on the line, 2,000 ahead", Vector(2000, 0, 0), true},
        {"on the line, 2,500 ahead", Vector(2500, 0, 0), false},
        {"across the line, 200 ahead", Vector(200, 8, 0), true},
        {"beside the line", Vector(1000, 30, 0), false},
        {"just behind the start", Vector(-15, 0, 0), false},
        {"behind, but over the start", Vector(-5, 0, 0), true},
    };
    for (const Case& c : cases) {
        ElectricArcWorld g;
        // The ship near the middle of the playfield (its circle must be on it), the start wherever
        // that puts it.
        const Vector from(-c.offset.x, 150.0f, 0.0f);
        motiontest::BoltTarget* ship = g.target(from + c.offset);
        fireArc<BulletElectricityArcA>(g.w.game(), g.firer, from, 0.0f, 0.25, 0.0);
        g.w.game().run(3);
        EXPECT_EQ(ship->hits > 0, c.hit) << c.what;
    }
}

TEST(ElectricityArc, ASweepTurnsTheShortWayEasingInAndOut) {
    struct Case {
        const char* what;
        float from, to, middle;
    };
    const Case cases[] = {
        {"a quarter turn up", 0.0f, kArcTestPi / 2, kArcTestPi / 4},
        {"a quarter turn down", kArcTestPi / 2, 0.0f, kArcTestPi / 4},
        {"across 2 pi", 6.0f, 0.5f, 0.5f * (6.0f + 0.5f + 2.0f * kArcTestPi)},
    };
    for (const Case& c : cases) {
        ElectricArcWorld g;
        BulletElectricityArcC* arc = fireSweep<BulletElectricityArcC>(g.w.game(), g.firer, Vector(0, 100, 0), c.from, c.to, 0.5, 0.125);
        std::vector<float> angles;   // the server's, every frame of its life
        const int32_t id = arc->objectUID;   // the arc itself is gone with its life
        for (int32_t frame = 0; frame < 140 && g.w.server()->findObject(id); ++frame) {
            g.w.game().frame();
            if (frame == 63) {   // half-way: a life of 0.5 after 1 s
                for (NetRole* peer : g.w.peers()) {
                    BulletElectricityArc* mine = twinOf<BulletElectricityArc>(id, peer);
                    ASSERT_NE(mine, nullptr) << c.what;
                    EXPECT_LT(arcAngleApart(mine->direction, c.middle), 0.05f) << c.what;
                    EXPECT_LT(arcAngleApart(mine->rotation.z, c.middle), 0.05f) << c.what;
                }
            }
            if (BulletElectricityArc* live = twinOf<BulletElectricityArc>(id, g.w.server())) angles.push_back(live->direction);
        }
        ASSERT_GT(angles.size(), 100u) << c.what;
        const float span = arcAngleApart(c.from, c.to);
        float slowestEnd = 1.0f, fastest = 0.0f;
        for (size_t i = 1; i < angles.size(); ++i) {
            const float turn = arcAngleApart(angles[i], angles[i - 1]);
            // Never the long way: every angle lies within the short span from the start.
            EXPECT_LE(arcAngleApart(angles[i], c.from), span + 1e-3f) << c.what << " frame " << i;
            if (i < 3 || i + 3 > angles.size()) slowestEnd = std::fmin(slowestEnd, turn);
            fastest = std::fmax(fastest, turn);
        }
        EXPECT_LT(slowestEnd * 5.0f, fastest) << c.what << ": slow at the ends, fast in the middle";
    }
}

TEST(ElectricityArc, EndsWithItsLifeOrAtOnceWhenItsFirerGoes) {
    struct Case {
        const char* what;
        bool withFirer;
        double removeFirerAt;   // < 0: the firer stays
        double goneBy;
    };
    const Case cases[] = {
        {"its life runs out", true, -1.0, 2.0 + 0.05},
        {"the firer goes at full strength", true, 1.0, 1.0 + 0.05},
        {"launched without a firer", false, -1.0, 0.05},
    };
    for (const Case& c : cases) {
        ElectricArcWorld g;
        BulletElectricityArcA* arc =
            fireArc<BulletElectricityArcA>(g.w.game(), c.withFirer ? g.firer : nullptr, Vector(-300, 0, 0), 0.0f, 0.5, 0.1);
        const int32_t id = arc->objectUID;
        const double start = g.w.game().gameTime;
        double goneAt = -1.0;
        while (goneAt < 0.0 && g.w.game().gameTime - start < 3.0) {
            if (c.removeFirerAt >= 0.0 && g.firer && g.w.game().gameTime - start >= c.removeFirerAt) {
                ASSERT_TRUE(arc->bFullStrength) << c.what;
                g.firer->bMarkedForDeletion = 1;
                g.firer = nullptr;
            }
            g.w.game().frame();
            if (onNeither(g.w.game(), id)) goneAt = g.w.game().gameTime - start;
        }
        EXPECT_GE(goneAt, 0.0) << c.what;
        EXPECT_LE(goneAt, c.goneBy) << c.what;
        if (c.removeFirerAt >= 0.0) {
            EXPECT_GE(goneAt, c.removeFirerAt) << c.what;
        }
        EXPECT_EQ(g.w.censusDifference(), "") << c.what;
    }
}

}  // namespace electricityarctest
