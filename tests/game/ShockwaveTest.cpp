// The shockwave: the tick in which its edge first reaches a circle strictly and the damage of that
// tick's progress, one hit per circle, no hits without an owner, no hits on circles that were off
// screen or asleep when it was made (a sleeper woken in time is hit), the owner's counter by what
// the target really took, and clients that never move the progress.
#include <cmath>
#include <string>

#include "BlastSupport.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "QelNetwork.h"
#include "Shockwave.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace shockwavetest {

using namespace blasttest;
using battletest::find;
using battletest::TestTarget;

namespace {

class Shockwaves : public BlastGame {
protected:
    int32_t makeWave(PlayerInfo* who, int32_t start, int32_t end, float radius, double rate, Vector at) {
        int32_t id = 0;
        onServer([&] { id = Shockwave::create(who, start, end, 0x80, at, 0.0f, radius, rate, "test", "ShockwaveTest")->objectUID; });
        return id;
    }
    // Frames until the target is first hit on the server; the tick count (0: never within limit).
    int32_t ticksUntilHit(int32_t target, int32_t limit) {
        for (int32_t tick = 1; tick <= limit; ++tick) {
            game.frame();
            if (find<TestTarget>(server(), target)->hitsTaken > 0) return tick;
        }
        return 0;
    }
};

TEST_F(Shockwaves, HitsOnceInTheFirstTickItsEdgeReachesTheCircleWithThatTicksDamage) {
    struct Case {
        const char* what;
        int32_t start, end;
        float maxRadius;
        double rate;
        float circleRadius, distance;
        int32_t tick;     // frames of 1/64 s after the wave is made
        int32_t damage;
    };
    const Case cases[] = {
        // At progress 0.5 the edge is exactly on the circle: not yet.
        {"glop wave, edge at 145", 700, 100, 250.0f, 1.0, 20.0f, 145.0f, 33, 390},
        {"reached at once", 700, 100, 250.0f, 1.0, 20.0f, 20.0f, 1, 690},
        {"rocket wave", 1000, 100, 1000.0f, 0.5, 10.0f, 260.0f, 33, 767},
        {"reached only at the end", 700, 100, 250.0f, 1.0, 10.0f, 259.0f, 64, 100},
    };
    for (const Case& c : cases) {
        const Vector centre(-130.0f, 100.0f, 0.0f);
        const int32_t target = makeTarget(Vector(centre.x + c.distance, centre.y, 0.0f), c.circleRadius);
        const int32_t wave = makeWave(owner(), c.start, c.end, c.maxRadius, c.rate, centre);
        EXPECT_EQ(ticksUntilHit(target, 200), c.tick) << c.what;
        EXPECT_TRUE(game.runUntil([&] { return goneEverywhere(wave); }, 3.0)) << c.what;
        game.run(4);
        expectTaken(target, 1, c.damage, c.what);
    }
}

TEST_F(Shockwaves, SparesWhatItMayNotHit) {
    // Without an owner it grows and goes, hitting nothing.
    const int32_t near = makeTarget(Vector(0, 100, 0), 20);
    const int32_t ownerless = makeWave(nullptr, 700, 100, 250.0f, 1.0, Vector(0, 100, 0));
    game.run(8);
    EXPECT_TRUE(presentEverywhere(ownerless));
    EXPECT_TRUE(game.runUntil([&] { return goneEverywhere(ownerless); }, 1.5));
    expectTaken(near, 0, 0, "ownerless wave");

    // Off screen when the wave is made: never hit, even once it comes on screen in reach.
    const int32_t away = makeTarget(Vector(6000, 100, 0), 20);
    const int32_t wave = makeWave(owner(), 700, 100, 250.0f, 1.0, Vector(0, 100, 0));
    onServer([&] { find<TestTarget>(server(), away)->setPlacement(Vector(100, 100, 0)); });
    EXPECT_TRUE(game.runUntil([&] { return goneEverywhere(wave); }, 1.5));
    game.run(4);
    expectTaken(away, 0, 0, "off screen at first");
    expectTaken(near, 1, 690, "the on-screen target beside it");

    // On screen when the wave is made and off it since: still hit, when the edge reaches it.
    const float right = std::floor(game.controller(server())->playfieldRect.right);   // exact as a half float
    const int32_t leaving = makeTarget(Vector(right - 30.0f, 100, 0), 20);
    const int32_t second = makeWave(owner(), 700, 100, 250.0f, 1.0, Vector(right - 30.0f, 100, 0));
    onServer([&] { find<TestTarget>(server(), leaving)->setPlacement(Vector(right + 60.0f, 100, 0)); });
    EXPECT_EQ(ticksUntilHit(leaving, 100), 18);
    EXPECT_TRUE(game.runUntil([&] { return goneEverywhere(second); }, 1.5));
    game.run(4);
    expectTaken(leaving, 1, 531, "gone off screen");
}

TEST_F(Shockwaves, ASleeperIsSkippedAndHitOnceAwake) {
    const int32_t sleeper = makeTarget(Vector(0, 100, 0), 20);
    const int32_t wave = makeWave(owner(), 700, 100, 250.0f, 1.0, Vector(0, 100, 0));
    onServer([&] { find<TestTarget>(server(), sleeper)->setDormant(true); });
    game.run(16);
    expectTaken(sleeper, 0, 0, "asleep");
    onServer([&] { find<TestTarget>(server(), sleeper)->setDormant(false); });
    game.run(1);
    // Woken at progress 17/64: hit in that tick.
    game.run(4);
    expectTaken(sleeper, 1, static_cast<int32_t>(700.0f - 600.0f * 17.0f / 64.0f), "awake");
    EXPECT_TRUE(game.runUntil([&] { return goneEverywhere(wave); }, 1.5));
}

TEST_F(Shockwaves, TheOwnersCounterGrowsByWhatTheTargetTookAndClientsKeepTheProgress) {
    const int32_t capped = makeTarget(Vector(0, 100, 0), 20, /*cap=*/50);
    PlayerInfo* who = owner();
    const int32_t before = who->pendingDamage;
    const int32_t wave = makeWave(who, 700, 100, 250.0f, 1.0, Vector(0, 100, 0));
    game.run(1);
    EXPECT_EQ(who->pendingDamage - before, 50);
    expectTaken(capped, 1, 50, "capped");
    // The client's copy only shows what came with it: its ticks never move the progress.
    Shockwave* copy = find<Shockwave>(client(), wave);
    ASSERT_NE(copy, nullptr);
    const float seen = copy->progress;
    game.serverPaused = true;
    game.run(10);
    EXPECT_EQ(copy->progress, seen);
    game.serverPaused = false;
    game.run(10);
    Shockwave* original = find<Shockwave>(server(), wave);
    ASSERT_NE(original, nullptr);
    EXPECT_NEAR(original->progress, 11.0f / 64.0f, 1e-6f);   // paused frames do not count
    EXPECT_EQ(copy->progress, seen);
}

}  // namespace

}  // namespace shockwavetest
