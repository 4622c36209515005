// Barriers: hit points by block, planet and factor; no hit takes more than 500; the stages follow
// the hit points on both peers; an essential barrier holds its wave open; a dismissed one costs
// the wave its kill bonus, a destroyed one does not; an anchored one goes with its anchor.
#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "BarrierB1.h"
#include "BarrierB2.h"
#include "BarrierC1.h"
#include "CollisionCircle.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Navigator.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "Wave.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace barriertest {

using namespace gametest;

namespace {

// Each step runs with THEROLE set to the server and the role is cleared afterwards. The barrier is
// constructed with the given anchor and factor, moved to (0, 200) and added to the enemy layer.
// The client has no copy until the caller runs the game a few frames, as each test does with
// game.run(2) before calling onClient.
template <class T>
T* spawnBarrier(GameHarness& game, float factor, Enemy* anchor = nullptr, bool nonEssential = false) {
    THEROLE = game.server();
    T* b = new T();
    game.server()->registerObject(b);
    b->construct(anchor, factor, 1.0f, 0.0f, 0.0f);
    QelBase::rpcNetConstruct(b);
    QelBase::rpcNetPostConstruct(b);
    b->navigator->jumpTo(nullptr, Vector(0.0f, 200.0f, 0.0f), 0.0f, 0.0f);   // away from the ship
    if (nonEssential) b->setNonEssential();
    QelBase::rpcAddChild(game.controller(game.server())->layer(GameController::LAYER_ENEMIES), b);
    THEROLE = nullptr;
    return b;
}

// The client's copy of a server object.
template <class T>
T* onClient(GameHarness& game, T* serverObject) {
    // Gives null while the copy has not arrived yet, and also when the client's object is not of
    // type T.
    auto it = game.client()->objectMap.find(serverObject->objectUID);
    return it == game.client()->objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
}

// Gives null for an object without circles, but hit() uses the result directly, so every target
// passed to hit() needs at least one collision circle.
CollisionCircle* firstCircle(GameObject* o) {
    return o->collisionCircles.firstChild ? static_cast<CollisionCircle*>(o->collisionCircles.firstChild) : nullptr;
}

// Sends the damage from the server with no source, then runs one frame so the client's copy can be
// checked right after the call.
void hit(GameHarness& game, GameObject* target, int32_t amount) {
    THEROLE = game.server();
    firstCircle(target)->sendDamage(nullptr, amount, 0, target->position, 0.0f);
    THEROLE = nullptr;
    game.run(1);
}

}  // namespace

// Each case pairs a barrier type with a wave and a factor. The x10 case shows the factor scaling
// linearly: 1200 at factor 1 becomes 12000 at factor 10 for the same block and wave.
TEST(Barrier, HitPointsByBlockPlanetAndFactorOnBothPeers) {
    struct Case {
        const char* block;
        int32_t waveIndex;
        float factor;
        int32_t hitPoints;
        Barrier* (*spawn)(GameHarness&, float);
    };
    const Case cases[] = {
        {"A1 planet 5", 57, 1.0f, 500 + 500, [](GameHarness& g, float f) -> Barrier* { return spawnBarrier<BarrierA1>(g, f); }},
        {"A2 planet 2", 27, 1.0f, 1200, [](GameHarness& g, float f) -> Barrier* { return spawnBarrier<BarrierA2>(g, f); }},
        {"A2 planet 2 x10", 27, 10.0f, 12000,
         [](GameHarness& g, float f) -> Barrier* { return spawnBarrier<BarrierA2>(g, f); }},
        {"A3 planet 0", 7, 1.0f, 2000, [](GameHarness& g, float f) -> Barrier* { return spawnBarrier<BarrierA3>(g, f); }},
        {"B1 planet 1", 17, 0.5f, 550, [](GameHarness& g, float f) -> Barrier* { return spawnBarrier<BarrierB1>(g, f); }},
        {"B2 planet 0", 7, 1.0f, 2000, [](GameHarness& g, float f) -> Barrier* { return spawnBarrier<BarrierB2>(g, f); }},
        {"C1 planet 11", 117, 1.0f, 5100, [](GameHarness& g, float f) -> Barrier* { return spawnBarrier<BarrierC1>(g, f); }},
    };
    for (const Case& c : cases) {
        // A fresh harness per case, so no barrier, wave or count carries over from the previous
        // case.
        GameHarness game(1);
        ASSERT_NE(playWaveHeldOpen(game, c.waveIndex), nullptr) << c.block;
        Barrier* b = c.spawn(game, c.factor);
        game.run(2);
        Barrier* mirror = onClient(game, b);
        ASSERT_NE(mirror, nullptr) << c.block;
        EXPECT_EQ(b->hitPoints, c.hitPoints) << c.block;
        EXPECT_EQ(mirror->hitPoints, c.hitPoints) << c.block;
        // fullHitPoints on the client must match as well, since the damage stages are measured
        // against it.
        EXPECT_EQ(mirror->fullHitPoints, c.hitPoints) << c.block;
        EXPECT_FALSE(b->bStatistics) << c.block;
        // An empty string from firstDifference means the server and client censuses agree.
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << c.block;
    }
}

TEST(Barrier, NoHitTakesMoreThanFiveHundredAndTheStagesFollowOnBothPeers) {
    GameHarness game(1);
    ASSERT_NE(playWaveHeldOpen(game, 7), nullptr);
    BarrierA3* b = spawnBarrier<BarrierA3>(game, 1.0f);   // 2000: stage 1 from 1334, stage 2 from 668
    game.run(2);
    BarrierA3* mirror = onClient(game, b);
    ASSERT_NE(mirror, nullptr);
    struct Step {
        int32_t amount;
        int32_t hitPoints;
        int32_t stage;
    };
    // Traced from 2000 hit points. A hit of 2000 is capped to 500, leaving 1500, still stage 0. A
    // hit of 499 leaves 1001, below 1334, so stage 1. A hit of 5000 is capped again, leaving 501,
    // below 668, so stage 2. A hit of 100 leaves 401 and the stage stays 2.
    const Step steps[] = {{2000, 1500, 0}, {499, 1001, 1}, {5000, 501, 2}, {100, 401, 2}};
    for (const Step& s : steps) {
        hit(game, b, s.amount);
        EXPECT_EQ(b->hitPoints, s.hitPoints) << s.amount;
        EXPECT_EQ(mirror->hitPoints, s.hitPoints) << s.amount;
        EXPECT_EQ(b->damageStage, s.stage) << s.amount;
        EXPECT_EQ(mirror->damageStage, s.stage) << s.amount;
    }
}

TEST(Barrier, AnEssentialBarrierHoldsTheWaveOpenUntilDestroyedAndThenTheBonusStands) {
    PlainWaves empty;   // a wave of planet 5 with nothing of its own but the holder
    GameHarness game(1);
    Enemy* holder = playWaveHeldOpen(game, 57);
    ASSERT_NE(holder, nullptr);
    BarrierA1* b = spawnBarrier<BarrierA1>(game, 1.0f);
    THEROLE = game.server();
    holder->die(nullptr);   // the barrier alone is left
    THEROLE = nullptr;
    // Five seconds with only the barrier left must not end the wave, because an essential barrier
    // counts as holding it open.
    game.runFor(5.0);
    GameController* gc = game.controller(game.server());
    EXPECT_EQ(gc->state, GameController::STATE_PLAYING);
    // Hits of the cap each until it is gone (never through the pointer of a destroyed barrier).
    const int32_t barrierId = b->objectUID;
    // The id is checked before every hit, so b is never dereferenced once the server has removed
    // the barrier. With the 1000 hit points of A1 on wave 57, two capped hits finish it.
    for (int32_t i = 0; i < 3 && game.server()->findObject(barrierId); ++i) hit(game, b, 500);
    game.run(3);
    EXPECT_EQ(game.server()->findObject(barrierId), nullptr);
    EXPECT_NE(gc->state, GameController::STATE_PLAYING);
    // Destroying the barrier keeps the kill bonus on both peers.
    EXPECT_FALSE(gc->currentWave->bKillBonusLost);
    EXPECT_FALSE(game.controller(game.client())->currentWave->bKillBonusLost);
}

TEST(Barrier, ADismissedBarrierEndsItsWaveAfterTwoSecondsAndCostsTheKillBonusOnBothPeers) {
    PlainWaves empty;   // a wave of planet 5 with nothing of its own but the holder
    GameHarness game(1);
    Enemy* holder = playWaveHeldOpen(game, 57);
    ASSERT_NE(holder, nullptr);
    // Marked non-essential, so this barrier does not hold the wave open once the holder is gone.
    spawnBarrier<BarrierB2>(game, 1.0f, nullptr, true);
    game.run(2);
    THEROLE = game.server();
    holder->die(nullptr);
    THEROLE = nullptr;
    GameController* gc = game.controller(game.server());
    Wave* serverWave = gc->currentWave.get();
    Wave* clientWave = game.controller(game.client())->currentWave.get();
    // At 1.5 s the wave must still be playing and the bonus intact. By 2.5 s the two-second
    // dismissal has passed, and both peers show the lost bonus.
    game.runFor(1.5);
    EXPECT_EQ(gc->state, GameController::STATE_PLAYING) << "dismissed too early";
    EXPECT_FALSE(serverWave->bKillBonusLost);
    game.runFor(1.0);
    EXPECT_TRUE(serverWave->bKillBonusLost);
    EXPECT_TRUE(clientWave->bKillBonusLost);
    // killBonusCount reports -1 once the bonus is lost.
    EXPECT_EQ(serverWave->killBonusCount(0, 0), -1);
    game.run(3);
    EXPECT_NE(gc->state, GameController::STATE_PLAYING);
}

TEST(Barrier, AnAnchoredBarrierGoesSilentlyWithItsAnchor) {
    GameHarness game(1);
    Enemy* holder = playWaveHeldOpen(game, 57);
    ASSERT_NE(holder, nullptr);
    BarrierA1* b = spawnBarrier<BarrierA1>(game, 1.0f, holder);
    game.run(2);
    const int32_t id = b->objectUID;
    THEROLE = game.server();
    // The holder is destroyed rather than killed. The anchored barrier must vanish from both
    // object maps without costing the kill bonus.
    holder->destroy();
    THEROLE = nullptr;
    game.run(3);
    EXPECT_EQ(game.server()->objectMap.count(id), 0u);
    EXPECT_EQ(game.client()->objectMap.count(id), 0u);
    EXPECT_FALSE(game.controller(game.server())->currentWave->bKillBonusLost);
}

TEST(Barrier, BlockAngleFollowsTheNavigatorAcrossItsHeading) {
    // A bare engine without peers is enough, because blockAngle is computed on a barrier built
    // directly on the stack.
    qeltest::BareEngine engine;
    struct Case {
        float arc, offset, navigatorAngle, angle;
    };
    const float pi = 3.14159265f;
    // With no arc and no offset, heading 0 gives a quarter turn. An offset of -pi/2 cancels that
    // turn, so the navigator's angle of 1 comes back unchanged. An arc of -pi/8 adds pi/16 to the
    // quarter turn.
    const Case cases[] = {{0.0f, 0.0f, 0.0f, pi / 2}, {0.0f, -pi / 2, 1.0f, 1.0f}, {-pi / 8, 0.0f, 0.0f, pi / 2 + pi / 16}};
    for (const Case& c : cases) {
        BarrierA1 b;
        b.arcAngle = c.arc;
        b.angleOffset = c.offset;
        EXPECT_FLOAT_EQ(b.blockAngle(c.navigatorAngle), c.angle) << c.arc << " " << c.offset;
    }
}

}  // namespace barriertest
