// The satellites' shots: the rocket's and the glop's hit radius, damage and shockwave (none
// without an owner), the rocket clearing every enemy shot on every peer while the glop leaves
// them, their rings on clients only; the flame's growing radius, its falling damage, the circles
// of its first hitting pass, the enemy shots strictly within its radius, its end; the trail and
// the other client effects as their edge cases give them.
#include <cmath>
#include <string>

#include "BlastSupport.h"
#include "BulletFlamethrower.h"
#include "BulletFluGlop.h"
#include "BulletRocket.h"
#include "EffectEnergyPull.h"
#include "EffectFlameSmoke.h"
#include "EffectFlameSmokeParticle.h"
#include "EffectPortal.h"
#include "ExhaustRocket.h"
#include "ExhaustRocketParticle.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "QelNetwork.h"
#include "Shockwave.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace satelliteshotstest {

using namespace blasttest;
using battletest::find;
using battletest::TestTarget;

namespace {

constexpr float kUp = 1.5707964f;
constexpr float kPi = 3.14159265358979323846f;

int32_t countOf(NetRole* peer, RuntimeClass* cls) {
    int32_t n = 0;
    for (auto& e : peer->objectMap)
        if (e.second && e.second->getClass() == cls) n += 1;
    return n;
}

int32_t effectCount(GameController* gc) {
    return static_cast<int32_t>(gc->layer(GameController::LAYER_EFFECTSTOP)->getCount());
}

class SatelliteShots : public BlastGame {};

TEST_F(SatelliteShots, RocketAndGlopHitWithin20UnitsAndBurstIntoTheirShockwaves) {
    struct Case {
        const char* what;
        int32_t shot;
        bool bOwned;
        float side;        // the circle's centre off the line of flight
        bool bHit;
        int32_t damage;    // of the shot itself
        float waveRadius;  // 0: no shockwave
        int32_t waveStart, waveEnd, waveKind;
        double waveRate;
        int32_t clientRings;
    };
    const Case cases[] = {
        {"rocket", BlastRig::ROCKET, true, 29.0f, true, 5000, 1000.0f, 1000, 100, 2, 0.5, 3},
        {"rocket passing by", BlastRig::ROCKET, true, 31.0f, false, 0, 0.0f, 0, 0, 0, 0.0, 0},
        {"ownerless rocket", BlastRig::ROCKET, false, 0.0f, true, 5000, 0.0f, 0, 0, 0, 0.0, 3},
        {"glop", BlastRig::GLOP, true, 29.0f, true, 1000, 250.0f, 700, 100, 0x80, 1.0, 1},
        {"glop passing by", BlastRig::GLOP, true, 31.0f, false, 0, 0.0f, 0, 0, 0, 0.0, 0},
        {"ownerless glop", BlastRig::GLOP, false, 0.0f, true, 1000, 0.0f, 0, 0, 0, 0.0, 1},
    };
    float x = -300.0f;
    for (const Case& c : cases) {
        x += 90.0f;
        // A circle of radius 10: reached within 20 + 10 of its centre.
        const int32_t target = makeTarget(Vector(x + c.side, 150, 0), 10.0f);
        GameController* clientGc = game.controller(client());
        const int32_t effectsBefore = effectCount(clientGc);
        const int32_t serverEffectsBefore = effectCount(game.controller(server()));
        const int32_t wavesBefore = countOf(server(), Shockwave::staticClass());
        const int32_t shot = fire(c.shot, c.bOwned ? owner() : nullptr, Vector(x, -100, 0), kUp, 256.0f);
        Shockwave* wave = nullptr;
        game.runUntil([&] {
            for (auto& e : server()->objectMap)
                if (auto* w = dynamic_cast<Shockwave*>(e.second)) wave = w;
            return goneEverywhere(shot) || countOf(server(), Shockwave::staticClass()) > wavesBefore;
        }, 3.0);
        game.run(1);
        EXPECT_EQ(countOf(server(), Shockwave::staticClass()) - wavesBefore, c.waveRadius > 0.0f ? 1 : 0) << c.what;
        if (c.waveRadius > 0.0f && wave) {
            EXPECT_EQ(wave->maxRadius, c.waveRadius) << c.what;
            EXPECT_EQ(wave->startDamage, c.waveStart) << c.what;
            EXPECT_EQ(wave->endDamage, c.waveEnd) << c.what;
            EXPECT_EQ(wave->damageKind, c.waveKind) << c.what;
            EXPECT_EQ(wave->rate, c.waveRate) << c.what;
            EXPECT_EQ(wave->getPlayerOwner(), owner()) << c.what;
        }
        EXPECT_TRUE(game.runUntil([&] { return goneEverywhere(shot); }, 4.0)) << c.what;
        game.run(4);
        const TestTarget* t = find<TestTarget>(server(), target);
        EXPECT_EQ(t->hitsTaken > 0, c.bHit) << c.what;
        if (c.bHit && c.waveRadius == 0.0f) {
            expectTaken(target, 1, c.damage, c.what);
        }
        if (c.bHit) {
            EXPECT_NE(t->lastDamageBits, 0u) << c.what;
        }
        // Rings on the client only (the server makes no local effects).
        EXPECT_EQ(effectCount(game.controller(server())), serverEffectsBefore) << c.what;
        if (c.bHit) {
            EXPECT_GE(effectCount(clientGc) - effectsBefore, c.clientRings) << c.what;
        }
        game.runFor(4.5);   // the wave and the rings go before the next row
        EXPECT_EQ(gametest::firstDifference(gametest::census(server()), gametest::census(client())), "") << c.what;
    }
}

TEST_F(SatelliteShots, RocketClearsEveryEnemyShotOnEveryPeerAndTheGlopLeavesThem) {
    for (int32_t kind : {BlastRig::GLOP, BlastRig::ROCKET}) {
        const int32_t onScreen = makeEnemyShot(Vector(100, 200, 0));
        const int32_t offScreen = makeEnemyShot(Vector(8000, 200, 0));
        makeTarget(Vector(-100, 100, 0), 10.0f);
        fire(kind, owner(), Vector(-100, 0, 0), kUp, 256.0f);
        game.runFor(1.0);
        const bool cleared = kind == BlastRig::ROCKET;
        EXPECT_EQ(goneEverywhere(onScreen), cleared) << kind;
        EXPECT_EQ(goneEverywhere(offScreen), cleared) << kind;
        if (!cleared) {
            EXPECT_TRUE(presentEverywhere(onScreen));
            EXPECT_TRUE(presentEverywhere(offScreen));
        }
        game.runFor(2.2);
    }
    for (NetRole* peer : peers())
        EXPECT_EQ(game.controller(peer)->layer(GameController::LAYER_ENEMYSHOTS)->getCount(), 0u);
}

TEST_F(SatelliteShots, RocketFliesStraightAtItsSpeed) {
    const int32_t id = fire(BlastRig::ROCKET, owner(), Vector(0, -200, 0), 0.6f, 100.0f);
    game.run(1);
    for (NetRole* peer : peers()) {
        BulletRocket* r = find<BulletRocket>(peer, id);
        ASSERT_NE(r, nullptr);
        const Vector before = r->position;
        game.run(8);
        const float step = 100.0f * 8.0f / 64.0f;
        EXPECT_NEAR(r->direction, 0.6f, 1e-3f);
        EXPECT_NEAR(r->position.x - before.x, step * std::cos(r->direction), 1e-3f);
        EXPECT_NEAR(r->position.y - before.y, step * std::sin(r->direction), 1e-3f);
    }
    // The trail sits 20 units behind the rocket and blows backwards at 256 units a second.
    BulletRocket* seen = find<BulletRocket>(client(), id);
    const float a = seen->direction;
    EXPECT_NEAR(seen->exhaust.position.x, seen->position.x - 20.0f * std::cos(a), 0.05f);
    EXPECT_NEAR(seen->exhaust.position.y, seen->position.y - 20.0f * std::sin(a), 0.05f);
    EXPECT_NEAR(seen->exhaust.angle, a + kPi, 1e-5f);
    EXPECT_EQ(seen->exhaust.speed, 256.0f);
    // The server never runs the trail: its puffs keep their start.
    BulletRocket* original = find<BulletRocket>(server(), id);
    for (ExhaustRocketParticle* p : original->exhaust.particles) EXPECT_TRUE(p->bHidden);
}

TEST_F(SatelliteShots, FlameBurnsEveryOverlappedCircleInItsFirstHittingPassThenGoes) {
    // Two circles side by side across the flame's path, one beyond it, one behind the launch.
    const int32_t left = makeTarget(Vector(-12, 150, 0), 10.0f);
    const int32_t right = makeTarget(Vector(12, 150, 0), 10.0f);
    const int32_t beyond = makeTarget(Vector(0, 300, 0), 10.0f);
    const int32_t id = fire(BlastRig::FLAME, owner(), Vector(0, 0, 0), kUp);
    int32_t frames = 0;
    BulletFlamethrower* flame = find<BulletFlamethrower>(server(), id);
    ASSERT_NE(flame, nullptr);
    while (frames < 64 && find<TestTarget>(server(), left)->hitsTaken == 0) {
        game.frame();
        frames += 1;
    }
    game.run(8);
    EXPECT_TRUE(goneEverywhere(id));
    // The pass came on a 0.045 s beat: 3 frames of 1/64 s each time.
    EXPECT_EQ(frames % 3, 0) << frames;
    const float q = static_cast<float>(frames) / 32.0f;
    const int32_t expected = static_cast<int32_t>(700.0f - 600.0f * q);
    EXPECT_LE(expected, 646);
    expectTaken(left, 1, expected, "left");
    expectTaken(right, 1, expected, "right");
    expectTaken(beyond, 0, 0, "beyond the first pass");
}

TEST_F(SatelliteShots, FlameErasesEnemyShotsStrictlyWithinItsRadiusAndEndsAfter400Units) {
    // Launched from (-200, 0) along +x: after its first tick it stands at (-187.5, 0) with radius 16.5.
    const int32_t inside = makeEnemyShot(Vector(-187.5f, 16.0f, 0));
    const int32_t onTheEdge = makeEnemyShot(Vector(-187.5f, -16.5f, 0));
    const int32_t id = fire(BlastRig::FLAME, owner(), Vector(-200, 0, 0), 0.0f);
    game.run(1);
    BulletFlamethrower* flame = find<BulletFlamethrower>(server(), id);
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->position.x, -187.5f);
    EXPECT_EQ(flame->radius(), 16.5f);
    game.run(2);
    EXPECT_TRUE(goneEverywhere(inside));
    EXPECT_TRUE(presentEverywhere(onTheEdge));
    // Nothing to hit: it flies its 400 units, widening to 32, and goes at the end of its path.
    game.run(28);
    for (NetRole* peer : peers()) {
        BulletFlamethrower* f = find<BulletFlamethrower>(peer, id);
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->position.x, -200.0f + 400.0f * 31.0f / 32.0f, 0.5f);
    }
    EXPECT_TRUE(game.runUntil([&] { return goneEverywhere(id); }, 0.5));
    EXPECT_TRUE(presentEverywhere(onTheEdge));
}

TEST(SatelliteShotFrames, GlopPulsesForthAndBack) {
    struct Case {
        float phase;
        int32_t frame;
    };
    const Case cases[] = {{0.05f, 0}, {0.15f, 1}, {0.25f, 2}, {0.35f, 3}, {0.45f, 4}, {0.5f, 4},
                          {0.55f, 4}, {0.65f, 3}, {0.75f, 2}, {0.85f, 1}, {0.95f, 0}};
    for (const Case& c : cases) EXPECT_EQ(BulletFluGlop::frameAt(c.phase, 5), c.frame) << c.phase;
}

}  // namespace

}  // namespace satelliteshotstest
