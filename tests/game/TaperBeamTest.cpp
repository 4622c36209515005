// Taper beams in a running game of server and client: the width over the beam's life, when it
// hits (only at full width, only inside the wedge and ahead of it, one ship a tick), when it ends
// (its life, its emitter), the mesh the clients draw, and launch numbers a peer may not send.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "BulletTaperBlue.h"
#include "BulletTaperElectro.h"
#include "BulletTaperGold.h"
#include "BulletTaperRings.h"
#include "GameController.h"
#include "MotionSupport.h"
#include "PoultrySupport.h"
#include "TaperMeshQuad.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace taperbeamtest {

using namespace poultrytest;
using motiontest::BoltTarget;
using motiontest::spawnTarget;

namespace {
constexpr float kTaperBeamPi = 3.14159265358979323846f;
// Beams start high on the left and point right, away from the player's own ship.
const Vector kMuzzle(-300.0f, 150.0f, 0.0f);

// A one-player world plus a target that serves as the beam's emitter, run two steps so it exists
// on both peers before any beam is fired.
struct BeamWorld {
    PoultryWorld w{1};
    BoltTarget* emitter = nullptr;
    BeamWorld() {
        emitter = spawnTarget(w.game(), Vector(-350.0f, 250.0f, 0.0f), 1.0f);
        w.game().run(2);
    }
    template <class B = BulletTaperBlue>
    B* fire(float widthAngle, double rate, double fade, GameObject* from, float angle = 0.0f) {
        B* beam = w.make<B>();
        {
            AsRole as(w.server());
            beam->launch(from, kMuzzle, 0.0f, angle, widthAngle, rate, fade);
        }
        w.finish(beam, w.controller(w.server())->layer(GameController::LAYER_ENEMYSHOTS));
        return beam;
    }
    // A target that has stood still since its last frame, as a ship's circle is each frame.
    BoltTarget* target(Vector at, float radius = 10.0f) {
        BoltTarget* t = spawnTarget(w.game(), at, radius);
        w.game().run(2);
        AsRole as(w.server());
        // Placing the target again on the spot it already stands on leaves it no movement since
        // its last frame.
        t->placeAt(at);
        return t;
    }
    // Both checks look the UID up on server and client alike.
    bool onBoth(int32_t id) const { return w.server()->findObject(id) && w.client()->findObject(id); }
    bool onNeither(int32_t id) const { return !w.server()->findObject(id) && !w.client()->findObject(id); }
};

}  // namespace

// The rows fit an opening of 1 - (1 - t)^2 and a closing of r^2, with t and r fractions of the
// fade: life 0.0625 with fade 0.25 gives t = 0.25 and 1 - 0.75^2 = 0.4375; life 0.875 leaves r =
// 0.5 and 0.25. bFull holds only at full width, and a fade of 0 keeps the beam full from 0 to 1
// without producing NaN.
TEST(TaperBeam, WidthOpensHoldsAndClosesOverItsLife) {
    struct Case {
        float life;
        double fade;
        float widthFraction;
        bool full;
    };
    const Case cases[] = {
        {0.0f, 0.25, 0.0f, false},      {0.0625f, 0.25, 0.4375f, false}, {0.25f, 0.25, 1.0f, true},
        {0.5f, 0.25, 1.0f, true},       {0.75f, 0.25, 1.0f, true},     {0.875f, 0.25, 0.25f, false},
        {1.0f, 0.25, 0.0f, false},      {0.0f, 0.0, 1.0f, true},       {1.0f, 0.0, 1.0f, true},
        {0.25f, 0.5, 0.75f, false},     {0.5f, 0.5, 1.0f, true},       {0.75f, 0.5, 0.25f, false},
    };
    for (const Case& c : cases) {
        const BulletTaper::Width w = BulletTaper::widthAt(c.life, 0.4f, c.fade);
        EXPECT_NEAR(w.angle, 0.4f * c.widthFraction, 1e-5f) << "life " << c.life << " fade " << c.fade;
        EXPECT_EQ(w.bFull, c.full) << "life " << c.life << " fade " << c.fade;
        EXPECT_FALSE(std::isnan(w.angle));
    }
}

// Rate 2 and fade 0.25 fit a life of 1 / rate = 0.5 s that opens over 0.25 × 0.5 = 0.125 s, stays
// full until 0.375 s and ends at 0.5 s.
TEST(TaperBeam, SaucersBeamHitsOnlyInItsFullQuarterSecondAndEndsAtHalfASecond) {
    BeamWorld g;
    // The ship waits 300 ahead on the beam's line.
    BoltTarget* ship = g.target(kMuzzle + Vector(300.0f, 0.0f, 0.0f));
    g.w.game().run(4);
    BulletTaperBlue* beam = g.fire(kTaperBeamPi / 16, 2.0, 0.25, g.emitter);
    const int32_t id = beam->objectUID;
    BoltTarget* shipCopy = PoultryWorld::twin(ship, g.w.client());
    ASSERT_NE(shipCopy, nullptr);
    double firstHit = -1.0, lastHit = -1.0, goneAt = -1.0;
    const double start = g.w.game().gameTime;
    int32_t hits = 0;
    for (int32_t frame = 0; frame < 48; ++frame) {
        g.w.game().frame();
        const double t = g.w.game().gameTime - start;
        // A hit is recorded when the target's hit count rises, and its time is taken from the game
        // clock.
        if (ship->hits > hits) {
            hits = ship->hits;
            if (firstHit < 0.0) firstHit = t;
            lastHit = t;
        }
        // goneAt is the first frame on which the beam is on neither peer.
        if (goneAt < 0.0 && g.onNeither(id)) goneAt = t;
    }
    const double step = gametest::GameHarness::kStep;
    // The bounds allow a few steps either way because hits and removal land on frame boundaries.
    EXPECT_GE(firstHit, 0.125 - step);
    EXPECT_LE(firstHit, 0.125 + 2 * step);
    EXPECT_GE(lastHit, 0.375 - 2 * step);
    EXPECT_LE(lastHit, 0.375 + 2 * step);
    EXPECT_GE(goneAt, 0.5 - step);
    EXPECT_LE(goneAt, 0.5 + 3 * step);
    EXPECT_EQ(shipCopy->hits, ship->hits) << "every hit ran on both peers";
    EXPECT_EQ(g.w.censusDifference(), "");
}

// Inside means within pi/8 of the line: atan(120/400) ≈ 0.29 is inside, atan(150/200) ≈ 0.64 is
// beside.
TEST(TaperBeam, HitsShipsAheadInsideTheWedgeOrCrossingItsLine) {
    struct Case {
        const char* what;
        Vector from, to;   // the ship's place before and after the beam's first tick
        bool hit;
    };
    // A wedge of a quarter turn (half angle pi/8) pointing right from the muzzle.
    const Case cases[] = {
        {"on the line far ahead", Vector(500, 0, 0), Vector(500, 0, 0), true},
        {"inside the wedge off the line", Vector(400, 120, 0), Vector(400, 120, 0), true},
        {"beside the wedge", Vector(200, 150, 0), Vector(200, 150, 0), false},
        {"behind the muzzle, however close to the line", Vector(-40, 0, 0), Vector(-40, 0, 0), false},
        {"jumped across the line between two frames", Vector(100, 80, 0), Vector(100, -80, 0), true},
    };
    for (const Case& c : cases) {
        BeamWorld g;
        BoltTarget* ship = g.target(kMuzzle + c.from);
        g.w.game().run(4);
        // Fade 0 makes the beam full from its first tick; rate 0.1 keeps it alive well past the
        // test.
        g.fire(kTaperBeamPi / 4, 0.1, 0.0, g.emitter);
        g.w.game().run(1);
        // Only the jumping ship moves, between the beam's first and second tick; at x = 100 both
        // its spots (atan 0.8 ≈ 0.67) lie outside the wedge, so only crossing the line can hit it.
        if (c.to.x != c.from.x || c.to.y != c.from.y) {
            AsRole as(g.w.server());
            ship->placeAt(kMuzzle + c.to);
        }
        g.w.game().run(1);
        EXPECT_EQ(ship->hits > 0, c.hit) << c.what;
        // The hit must also show on the client's copy of the ship.
        EXPECT_EQ(PoultryWorld::twin(ship, g.w.client())->hits, ship->hits) << c.what;
    }
}

// Both targets are on the line, at 200 and 400; while the nearer one lives only it is hit, and
// once it is removed the far one takes the hits.
TEST(TaperBeam, HitsOneShipATickAndTheNextOnceTheFirstIsGone) {
    BeamWorld g;
    BoltTarget* first = g.target(kMuzzle + Vector(200, 0, 0));
    BoltTarget* second = g.target(kMuzzle + Vector(400, 0, 0));
    g.w.game().run(4);
    g.fire(kTaperBeamPi / 8, 0.1, 0.0, g.emitter);
    g.w.game().run(3);
    EXPECT_GE(first->hits, 1);
    EXPECT_EQ(second->hits, 0);
    first->bMarkedForDeletion = 1;
    g.w.game().run(3);
    EXPECT_GE(second->hits, 1);
}

// Rate 0.25 makes a four-second beam; fade 0.125 opens it over its first 0.5 s.
TEST(TaperBeam, EndsAtOnceWhenItsEmitterIsGoneOrItHasNone) {
    struct Case {
        const char* what;
        bool withEmitter;
    };
    const Case cases[] = {{"the emitter dies in the full phase", true}, {"launched without an emitter", false}};
    for (const Case& c : cases) {
        BeamWorld g;
        BulletTaperBlue* beam = g.fire(kTaperBeamPi / 16, 0.25, 0.125, c.withEmitter ? g.emitter : nullptr);
        const int32_t id = beam->objectUID;
        // Without an emitter the beam must already be gone on both peers after these two steps.
        g.w.game().run(2);
        if (c.withEmitter) {
            g.w.game().runFor(1.0);   // well inside the full phase of a four-second beam
            ASSERT_TRUE(g.onBoth(id)) << c.what;
            // The emitter is only marked for deletion; three steps let its end, and then the
            // beam's, reach the client.
            g.emitter->bMarkedForDeletion = 1;
            g.w.game().run(3);
        }
        EXPECT_TRUE(g.onNeither(id)) << c.what;
        EXPECT_EQ(g.w.censusDifference(), "") << c.what;
    }
}

TEST(TaperBeam, ClientsDrawTheWedgeAcrossThePlayfieldWithEachVariantsLook) {
    struct Case {
        const char* what;
        // The captureless lambdas convert to plain function pointers, so each row picks its own
        // variant type.
        BulletTaper* (*fire)(BeamWorld&);
        float startWidth, scale;
    };
    const Case cases[] = {
        {"blue", [](BeamWorld& g) -> BulletTaper* { return g.fire<BulletTaperBlue>(kTaperBeamPi / 16, 0.1, 0.0, g.emitter); }, 16, 1},
        {"gold", [](BeamWorld& g) -> BulletTaper* { return g.fire<BulletTaperGold>(kTaperBeamPi / 16, 0.1, 0.0, g.emitter); }, 16, 1},
        {"electro", [](BeamWorld& g) -> BulletTaper* { return g.fire<BulletTaperElectro>(kTaperBeamPi / 32, 0.1, 0.0, g.emitter); }, 32, 2},
        {"rings", [](BeamWorld& g) -> BulletTaper* { return g.fire<BulletTaperRings>(kTaperBeamPi / 8, 0.1, 0.0, g.emitter); }, 0, 2},
    };
    for (const Case& c : cases) {
        BeamWorld g;
        BulletTaper* beam = c.fire(g);
        g.w.game().run(2);
        BulletTaper* copy = PoultryWorld::twin(beam, g.w.client());
        ASSERT_NE(copy, nullptr) << c.what;
        ASSERT_NE(copy->mesh, nullptr) << c.what;
        const PlayRect& r = g.w.controller(g.w.client())->playfieldRect;
        // The beam is longer than the playfield is wide or tall.
        EXPECT_GT(copy->length, r.right - r.left) << c.what << ": the beam reaches across the playfield";
        EXPECT_GT(copy->length, r.top - r.bottom) << c.what;
        EXPECT_FLOAT_EQ(copy->scale.x, c.scale) << c.what;
        const TaperMeshQuad& m = *copy->mesh;
        // Vertex count is bands × (columns + 1) × 2, as in the mesh test below: 4 bands of 33
        // column pairs.
        EXPECT_EQ(m.vertexBuffer.count, 4 * 33 * 2) << c.what << ": 32 x 4 cells with the detail on";
        // Column 0 at the far end, as wide as the wedge there; the last at the muzzle.
        const float far = m.gridAt(0, 0).y - m.gridAt(0, m.rows).y;
        const float near = m.gridAt(m.columns, 0).y - m.gridAt(m.columns, m.rows).y;
        // Widths are in mesh units, so they are scaled to world units: the far end is the start
        // width plus sin(widthAngle) × length.
        EXPECT_NEAR(far * c.scale, c.startWidth + std::sin(copy->widthAngle) * copy->length, 0.05f) << c.what;
        EXPECT_NEAR(near * c.scale, c.startWidth, 1e-3f) << c.what;
        // Along x the mesh spans the beam's length in its own units, length / scale.
        EXPECT_NEAR(m.gridAt(0, 0).x - m.gridAt(m.columns, 0).x, copy->length / c.scale, 1e-2f) << c.what;
        // The mesh starts at the beam's position: its origin is the middle of its near edge.
        EXPECT_NEAR(m.origin.x, -copy->length / c.scale / 2.0f, 1e-2f) << c.what;
        // No texture coordinate may be NaN, even for the rings variant with a start width of 0.
        for (int32_t i = 0; i < m.vertexBuffer.count; ++i) ASSERT_FALSE(std::isnan(m.vertexBuffer.vertices[i].u)) << c.what;
    }
}

// A bare engine is enough to build a mesh without a window.
TEST(TaperMesh, LaysTheGridOutAsAWedgeAndItsStripsBandByBand) {
    qeltest::BareEngine engine;
    TaperMeshQuad m(4, 2);
    EXPECT_EQ(m.vertexBuffer.count, 2 * 5 * 2);
    // Width 100, near width 8, far width 40: column 0 at x = 50 has half-width 20, column 4 at x =
    // -50 half-width 4, and the middle column (20 + 4) / 2 = 12.
    m.setShape(100.0f, 8.0f, 40.0f);
    EXPECT_FLOAT_EQ(m.width, 100.0f);
    EXPECT_FLOAT_EQ(m.height, 40.0f);
    struct Row {
        int32_t column;
        float x, halfWidth;
    };
    const Row rows[] = {{0, 50.0f, 20.0f}, {2, 0.0f, 12.0f}, {4, -50.0f, 4.0f}};
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(m.gridAt(r.column, 0).x, r.x);
        EXPECT_FLOAT_EQ(m.gridAt(r.column, 0).y, r.halfWidth);
        EXPECT_FLOAT_EQ(m.gridAt(r.column, 1).y, 0.0f);
        EXPECT_FLOAT_EQ(m.gridAt(r.column, 2).y, -r.halfWidth);
    }
    // Band 1 runs row 1 then row 2 of each column.
    const Vertex& a = m.vertexBuffer.vertices[10];
    // Band 1 begins at vertex 10, after band 0's 5 columns × 2 vertices; vertex 10 is column 0 row
    // 1 (50, 0) and vertex 11 column 0 row 2 (y -20).
    const Vertex& b = m.vertexBuffer.vertices[11];
    EXPECT_FLOAT_EQ(a.x, 50.0f);
    EXPECT_FLOAT_EQ(a.y, 0.0f);
    EXPECT_FLOAT_EQ(b.y, -20.0f);
}

TEST(TaperBeam, LaunchNumbersOutOfRangeAreRefusedNotTakenAsNaN) {
    struct Case {
        float widthAngle, rate, fade;
        bool ok;
    };
    const float nan = std::nanf("");
    // Accepted: a width angle of 0 up to pi, a positive finite rate (64 still passes), a fade up
    // to 0.5; NaN, negative, infinite or 0.75 are refused, and a fade of 0 doesn't save an
    // infinite rate.
    const Case cases[] = {
        {kTaperBeamPi / 16, 2.0f, 0.25f, true},    {kTaperBeamPi, 64.0f, 0.5f, true},       {nan, 2.0f, 0.25f, false},
        {-0.1f, 2.0f, 0.25f, false},      {kTaperBeamPi / 16, nan, 0.25f, false},  {kTaperBeamPi / 16, -1.0f, 0.25f, false},
        {kTaperBeamPi / 16, INFINITY, 0.0f, false}, {kTaperBeamPi / 16, 2.0f, 0.75f, false}, {kTaperBeamPi / 16, 2.0f, nan, false},
    };
    for (const Case& c : cases) {
        const bool ok = BulletTaper::validWidthAngle(c.widthAngle) && BulletTaper::validRate(c.rate) &&
                        BulletTaper::validFade(c.fade);
        EXPECT_EQ(ok, c.ok) << c.widthAngle << " " << c.rate << " " << c.fade;
    }
    // A server asked to launch such numbers sends a harmless beam instead, and keeps its clients.
    BeamWorld g;
    // All-NaN launch numbers: each peer's copy must still hold NaN-free fields, and the census
    // must still agree.
    BulletTaperBlue* beam = g.fire(nan, nan, nan, g.emitter);
    g.w.game().run(2);
    EXPECT_EQ(g.w.censusDifference(), "");
    for (NetRole* peer : g.w.peers()) {
        // The cast to BulletTaper picks the twin lookup for the base type.
        BulletTaper* mine = PoultryWorld::twin(static_cast<BulletTaper*>(beam), peer);
        ASSERT_NE(mine, nullptr);
        EXPECT_FALSE(std::isnan(mine->widthAngle));
        EXPECT_FALSE(std::isnan(mine->currentWidth));
        EXPECT_FALSE(std::isnan(static_cast<float>(mine->rate)));
        EXPECT_FALSE(std::isnan(static_cast<float>(mine->fade)));
    }
}

}  // namespace taperbeamtest
