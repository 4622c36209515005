// The smaller chick bosses: the infini-chick pair's boss (A), the brood's infini-chick (B), the
// brood's super chick and the boss chick. Their hit points and damage, where each state leads and
// what each attack leaves on every peer, their deaths, and calls from a peer that name a side or an
// attack the boss does not have.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BossChickA.h"
#include "BossFightSupport.h"
#include "BossInfiniChickA.h"
#include "BossInfiniChickB.h"
#include "BossSuperChickB.h"
#include "BulletBolt1B.h"
#include "BulletBolt2.h"
#include "BulletBolt2A.h"
#include "BulletElectricityArcC.h"
#include "Collectible.h"
#include "EffectRing.h"
#include "EffectWarningBeam.h"
#include "Egg.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "Logger.h"
#include "NavMotionLissajous.h"
#include "NavMotionRandomPoint.h"
#include "Navigator.h"
#include "ObstacleSupport.h"
#include "Packet.h"
#include "PoultrySupport.h"
#include "Qel.h"
#include "RPC.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"
#include "TextUtils.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace chickbroodtest {

using poultrytest::AsRole;
using poultrytest::PoultryWorld;

// Pi as a float for the angle checks below.
constexpr float kPi = 3.14159265358979323846f;

// The boss made with its construct call, then held at a point in the given state (its first motions
// dropped), on every peer.
template <class Boss, class Construct>
Boss* bossAt(PoultryWorld& w, Construct construct, float x, float y, int32_t state) {
    // The boss is made, constructed as the server, and added to the enemy layer. Its motions are
    // then cleared and it is jumped to (x, y) with state 0 sent, so its entry script does not move
    // it.
    Boss* boss = w.make<Boss>();
    {
        AsRole as(w.server());
        construct(boss);
    }
    w.finish(boss, w.enemyLayer());
    {
        AsRole as(w.server());
        boss->navigator->clearMotions();
        boss->navigator->jumpTo(nullptr, Vector(x, y, 0.0f), 0.0f, 0.0f);
        // State 0 is set first, so a later state begins on every peer from a known point.
        QelBase::rpcSetState(boss, 0, 0.0);
    }
    w.game().run(2);  // there on every peer before the state begins
    // For state 0 there is nothing more to send, since it was set above.
    if (state != 0) {
        AsRole as(w.server());
        QelBase::rpcSetState(boss, state, 0.0);
    }
    return boss;
}

// The pair's boss, constructed for side 0 or 1.
BossInfiniChickA* pairBossAt(PoultryWorld& w, int32_t side, float x, float y, int32_t state) {
    return bossAt<BossInfiniChickA>(
        w, [&](BossInfiniChickA* b) { b->constructSide(side); }, x, y, state);
}
// The brood's infini-chick, held in state 0.
BossInfiniChickB* broodInfiniAt(PoultryWorld& w, float x, float y) {
    return bossAt<BossInfiniChickB>(
        w, [](BossInfiniChickB* b) { b->construct(); }, x, y, 0);
}
// The brood's super chick, in the given state.
BossSuperChickB* broodSuperAt(PoultryWorld& w, float x, float y, int32_t state) {
    return bossAt<BossSuperChickB>(
        w, [](BossSuperChickB* b) { b->construct(); }, x, y, state);
}
// A boss chick with the given copy index, which picks its tint.
BossChickA* bossChickAt(PoultryWorld& w, int32_t index, float x, float y) {
    return bossAt<BossChickA>(
        w, [&](BossChickA* b) { b->construct(index); }, x, y, 0);
}

// The logger's stream is flushed before the log file is read; otherwise the newest refusal lines
// may not yet be on disk.
std::string logText() {
    theEngine->logger->stream->flush();
    return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
}

// The first sight of every object of the class on the server while the game runs until `done` (or
// the time is up): its id, the game time, its turn and where it was from the boss then.
struct Sighting {
    // Game time of the first frame in which the object was seen.
    double time;
    // Its rotation about z: the direction it flies.
    float turn;
    // Its offset from the boss's position in that frame.
    Vector fromBoss;
};
template <class T, class Done>
std::map<int32_t, Sighting> sightings(PoultryWorld& w, const GameObject* boss, Done done, double seconds) {
    std::map<int32_t, Sighting> seen;
    // One frame per step until done is true or the time runs out; done is checked before each
    // frame.
    for (double t = 0.0; t < seconds && !done(); t += gametest::GameHarness::kStep) {
        w.game().frame();
        for (T* o : obstacletest::allOf<T>(w.server()))
            if (!seen.count(o->objectUID)) seen[o->objectUID] = {w.game().gameTime, o->rotation.z, o->position - boss->position};
    }
    return seen;
}

// The smaller angle between two directions, in 0 to pi. For example, 0.1 and 2pi - 0.1 are 2pi -
// 0.2 apart by the fmod, so the result is 0.2.
float angleApart(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 2.0f * kPi);
    return std::min(d, 2.0f * kPi - d);
}

// Counts every collectible of any kind in the peer's debris layer; dynamic_cast also admits
// subclasses.
int32_t itemsOn(PoultryWorld& w, NetRole* peer) {
    int32_t items = 0;
    for (BasicLink* l = w.controller(peer)->layer(GameController::LAYER_DEBRIS)->firstChild; l; l = l->next)
        if (dynamic_cast<Collectible*>(static_cast<QelBase*>(l))) ++items;
    return items;
}

// Each row checks a boss's hit points, its points, and the loss from one 1000-point shot of a
// kind, for a player count and difficulty, on server and client.
TEST(ChickBroodBoss, HitPointsPointsAndDamagePerShotByKindDifficultyAndPlayers) {
    enum Boss { PAIR, BROOD_INFINI, BOSS_CHICK, BROOD_SUPER };
    struct Case {
        Boss boss;
        int32_t players, difficulty;
        uint32_t bits;
        int32_t lost;  // of a 1000-point shot
    };
    // For example, the pair's boss loses 850 to kind 0x08 and 1250 to kind 0x10, while four
    // players at difficulty 2 cut the 0x08 loss to 149. The boss chick loses 1250 to kind 0x40 and
    // 1000 to kind 0x80.
    const Case cases[] = {
        {PAIR, 1, 0, 0x08, 850},        {PAIR, 1, 0, 0x10, 1250},        {PAIR, 1, 0, 0x40, 1000},
        {PAIR, 4, 2, 0x08, 149},        {BROOD_INFINI, 4, 0, 0x10, 657}, {BROOD_INFINI, 1, 1, 0x08, 425},
        {BOSS_CHICK, 1, 0, 0x40, 1250}, {BOSS_CHICK, 1, 0, 0x80, 1000},  {BOSS_CHICK, 4, 1, 0x40, 328},
        {BOSS_CHICK, 1, 2, 0x80, 333},  {BROOD_SUPER, 1, 0, 0x04, 1250}, {BROOD_SUPER, 4, 2, 0x40, 175},
    };
    // Indexed by the Boss enum: the pair and the brood's infini-chick both have 70000 hit points,
    // the boss chick 25000, the super chick 125000.
    const int32_t hitPoints[] = {70000, 70000, 25000, 125000};
    // Base points, multiplied by 1, 3 or 9 by difficulty; the brood's infini-chick gives 100000 at
    // difficulty 0 and 300000 at difficulty 1.
    const int32_t points[] = {40000, 100000, 50000, 200000};
    for (const Case& c : cases) {
        const std::string what = "boss " + std::to_string(c.boss) + ", " + std::to_string(c.players) + " players, difficulty " +
                                 std::to_string(c.difficulty) + ", kind " + std::to_string(c.bits);
        PoultryWorld w(c.players);
        for (NetRole* peer : w.peers()) w.controller(peer)->difficulty = c.difficulty;
        Enemy* boss = nullptr;
        switch (c.boss) {
        // The pair's boss waits in its transit state, so no attack of its own mixes with the hit.
        case PAIR: boss = pairBossAt(w, 0, 0.0f, 100.0f, BossInfiniChickA::STATE_TRANSIT); break;
        case BROOD_INFINI: boss = broodInfiniAt(w, 0.0f, 100.0f); break;
        case BOSS_CHICK: boss = bossChickAt(w, 0, 0.0f, 100.0f); break;
        case BROOD_SUPER: boss = broodSuperAt(w, 0.0f, 100.0f, 0); break;
        }
        w.game().run(2);
        Enemy* copy = PoultryWorld::twin(boss, w.client());
        ASSERT_NE(copy, nullptr) << what;
        EXPECT_EQ(boss->hitPoints, hitPoints[c.boss]) << what;
        EXPECT_EQ(copy->hitPoints, hitPoints[c.boss]) << what;
        EXPECT_EQ(boss->damageCap, -1) << what << ": no cap";
        {
            AsRole as(w.server());
            EXPECT_EQ(boss->calcPoints(), points[c.boss] * (c.difficulty == 0 ? 1 : c.difficulty == 1 ? 3 : 9)) << what;
        }
        gametest::hit(w.game(), boss, nullptr, 1000, c.bits);
        w.game().run(2);
        EXPECT_EQ(boss->hitPoints, hitPoints[c.boss] - c.lost) << what;
        EXPECT_EQ(copy->hitPoints, boss->hitPoints) << what;
    }
}

// Both sides run their entry script unchanged. After three frames, the boss and its copy must be
// in the entry state at ±0.75 of the half-width, and above 1.8 half-heights, above the top of the
// playfield.
TEST(ChickBroodBoss, ThePairEntersOnItsSideAndDropsFromAboveTheTop) {
    for (int32_t side : {0, 1}) {
        PoultryWorld w;
        BossInfiniChickA* boss = w.make<BossInfiniChickA>();
        {
            AsRole as(w.server());
            boss->constructSide(side);
        }
        w.finish(boss, w.enemyLayer());
        w.game().run(3);
        const PlayRect rect = w.controller(w.server())->getPlayfieldRect();
        const float hw = (rect.right - rect.left) / 2.0f, hh = (rect.top - rect.bottom) / 2.0f;
        BossInfiniChickA* copy = PoultryWorld::twin(boss, w.client());
        ASSERT_NE(copy, nullptr);
        for (BossInfiniChickA* b : {boss, copy}) {
            EXPECT_EQ(b->side, side);
            EXPECT_EQ(b->state, BossInfiniChickA::STATE_ENTRY);
            EXPECT_NEAR(b->navigator->pos.x, side == 0 ? -0.75f * hw : 0.75f * hw, 1.0f) << side;
            EXPECT_GT(b->navigator->pos.y, 1.8f * hh) << side;
        }
        // entryX gives the same x as a plain function: -0.75 * hw for side 0 and +0.75 * hw for
        // side 1.
        EXPECT_FLOAT_EQ(BossInfiniChickA::entryX(side, hw), side == 0 ? -0.75f * hw : 0.75f * hw);
    }
}

// From the double-shot state, the boss must fire 24 bolts within 3 seconds and reach its wander
// state with repeatCount back at 0; the client must end up holding as many bolts as the server.
TEST(ChickBroodBoss, ThePairBossFiresTwelveDoubleShotsTurningByItsSideThenWanders) {
    for (int32_t side : {0, 1}) {
        PoultryWorld w;
        BossInfiniChickA* boss = pairBossAt(w, side, 0.0f, 0.0f, BossInfiniChickA::STATE_DOUBLESHOTS);
        const auto seen = sightings<BulletBolt1B>(
            w, boss, [&] { return boss->state == BossInfiniChickA::STATE_WANDER; }, 3.0);
        EXPECT_EQ(boss->state, BossInfiniChickA::STATE_WANDER) << side;
        EXPECT_EQ(boss->repeatCount, 0);
        ASSERT_EQ(seen.size(), 24u) << side;
        // In launch order: a shot and its opposite, each from 150 units out (100 at scale 1.5).
        std::vector<Sighting> shots;
        for (const auto& entry : seen) shots.push_back(entry.second);
        // Bolts come in pairs by id: the first along doubleShotAngle(n, side), the second pi from
        // it, each about 150 from the boss, and each pair 0.1 s after the last.
        for (size_t i = 0; i < shots.size(); i += 2) {
            const int32_t n = static_cast<int32_t>(i / 2);
            const float want = BossInfiniChickA::doubleShotAngle(n, side);
            EXPECT_LT(angleApart(shots[i].turn, want), 0.01f) << side << " shot " << n;
            EXPECT_LT(angleApart(shots[i + 1].turn, want + kPi), 0.01f) << side << " shot " << n;
            EXPECT_NEAR(shots[i].fromBoss.length(), 150.0f, 6.0f) << side << " shot " << n;
            if (i >= 2) {
                EXPECT_NEAR(shots[i].time - shots[i - 2].time, 0.1, 0.02) << side << " shot " << n;
            }
        }
        w.game().run(3);
        EXPECT_EQ(obstacletest::allOf<BulletBolt1B>(w.client()).size(), obstacletest::allOf<BulletBolt1B>(w.server()).size());
        EXPECT_EQ(PoultryWorld::twin(boss, w.client())->attackAngle, boss->attackAngle);
        EXPECT_EQ(w.censusDifference(), "");
    }
    // The angles: eighths of a half turn, then the sixteenths between; the right boss turns the
    // other way.
    struct Angle {
        int32_t n, side;
        float angle;
    };
    // For n 0 to 7 the angle is n * pi / 8. For n 8 to 11 it is (2n + 1) * pi / 16, so 8 gives
    // 17pi/16 and 11 gives 23pi/16. Side 1 negates each.
    const Angle angles[] = {{0, 0, 0.0f},           {1, 0, kPi / 8},  {7, 0, 7 * kPi / 8},    {8, 0, 17 * kPi / 16},
                            {11, 0, 23 * kPi / 16}, {1, 1, -kPi / 8}, {8, 1, -17 * kPi / 16}, {11, 1, -23 * kPi / 16}};
    for (const Angle& a : angles) EXPECT_FLOAT_EQ(BossInfiniChickA::doubleShotAngle(a.n, a.side), a.angle) << a.n;
}

TEST(ChickBroodBoss, ThePairBossShakesASecondThenSpraysFourBurstsAndRests) {
    PoultryWorld w;
    BossInfiniChickA* boss = pairBossAt(w, 0, 0.0f, 0.0f, BossInfiniChickA::STATE_CHARGE);
    w.game().run(2);
    BossInfiniChickA* copy = PoultryWorld::twin(boss, w.client());
    ASSERT_NE(copy, nullptr);
    for (BossInfiniChickA* b : {boss, copy})
        EXPECT_NE(dynamic_cast<NavMotionLissajous*>(static_cast<QelBase*>(b->navigator->firstChild)), nullptr);
    // The ring effect is made on the client only; the server shows none.
    EXPECT_EQ(obstacletest::effectsIn<EffectRing>(w.controller(w.client())->layer(GameController::LAYER_BACK)), 1);
    EXPECT_EQ(obstacletest::effectsIn<EffectRing>(w.controller(w.server())->layer(GameController::LAYER_BACK)), 0);
    const double start = w.game().gameTime;
    const auto seen = sightings<BulletBolt2A>(
        w, boss, [&] { return boss->state == BossInfiniChickA::STATE_WANDER; }, 4.0);
    ASSERT_EQ(boss->state, BossInfiniChickA::STATE_WANDER);
    // 1.0 s of charge, three quarter-second gaps between the four bursts, then 0.5 s of rest: 2.25
    // s until the wander.
    EXPECT_NEAR(w.game().gameTime - start, 1.0 + 3 * 0.25 + 0.5, 0.05) << "charge, bursts and rest";
    ASSERT_EQ(seen.size(), 16u);
    std::set<double> volleys;
    for (const auto& entry : seen) {
        // First-sighting times are rounded to 1/64 s, so bolts from one burst fall on one time;
        // the four distinct times are the four bursts of 16 bolts.
        volleys.insert(std::round(entry.second.time * 64.0) / 64.0);
        EXPECT_NEAR(entry.second.fromBoss.length(), 75.0f, 6.0f) << "75 units out at scale 1.5";
    }
    EXPECT_EQ(volleys.size(), 4u);
    // The wander that follows is the server's: one random-point motion on every peer.
    w.game().run(2);
    // After the wander begins, the copy's first motion is a random-point motion, taken from the
    // server.
    EXPECT_NE(dynamic_cast<NavMotionRandomPoint*>(static_cast<QelBase*>(copy->navigator->firstChild)), nullptr);
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(ChickBroodBoss, TheBroodInfiniChickFiresAtOnceThreeBurstsHalfASecondApartThenWanders) {
    PoultryWorld w;
    // Made as the splitting group makes it; its first motion is over at once.
    BossInfiniChickB* boss = w.make<BossInfiniChickB>();
    {
        AsRole as(w.server());
        boss->construct();
        // Constructed, sent and added to the enemy layer directly, as the group makes it, rather
        // than through finish. The jump then ends the first motion, so the start state's attack
        // follows at once.
        QelBase::rpcNetConstruct(boss);
        QelBase::rpcNetPostConstruct(boss);
        QelBase::rpcAddChild(w.enemyLayer(), boss);
        boss->navigator->jumpTo(nullptr, Vector(0.0f, 50.0f, 0.0f), 0.0f, 0.0f);
    }
    EXPECT_EQ(boss->state, BossInfiniChickB::STATE_START);
    const auto seen = sightings<BulletBolt2>(
        w, boss, [&] { return boss->state == BossInfiniChickB::STATE_WANDER; }, 3.0);
    ASSERT_EQ(boss->state, BossInfiniChickB::STATE_WANDER);
    EXPECT_EQ(boss->repeatCount, 0);
    // Twelve bolts within 3 seconds, in three volley times about 0.5 s apart, each about 50 from
    // the boss.
    ASSERT_EQ(seen.size(), 12u);
    std::set<double> volleys;
    for (const auto& entry : seen) {
        volleys.insert(std::round(entry.second.time * 64.0) / 64.0);
        EXPECT_NEAR(entry.second.fromBoss.length(), 50.0f, 6.0f) << "50 units out whatever the scale";
    }
    ASSERT_EQ(volleys.size(), 3u);
    const std::vector<double> times(volleys.begin(), volleys.end());
    EXPECT_NEAR(times[1] - times[0], 0.5, 0.03);
    EXPECT_NEAR(times[2] - times[1], 0.5, 0.03);
    // A kind other than 0 fires the same four bolts.
    {
        AsRole as(w.server());
        // Attack 7, sent as the server, adds exactly four bolts in the same call, before any frame
        // runs.
        const size_t before = obstacletest::allOf<BulletBolt2>(w.server()).size();
        boss->sendAttack(7, boss->position);
        EXPECT_EQ(obstacletest::allOf<BulletBolt2>(w.server()).size(), before + 4);
    }
    w.game().run(3);
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(ChickBroodBoss, TheBroodSuperChickWarnsOnClientsThenSweepsFourArcsAlongTheBeamsAndMovesOnlyAfter) {
    PoultryWorld w;
    BossSuperChickB* boss = broodSuperAt(w, 0.0f, 100.0f, BossSuperChickB::STATE_WARNING);
    // Three frames carry the warning state to the client, which alone draws the four warning
    // beams.
    w.game().run(3);
    QelBase* clientBack = w.controller(w.client())->layer(GameController::LAYER_BACK);
    QelBase* serverBack = w.controller(w.server())->layer(GameController::LAYER_BACK);
    EXPECT_EQ(obstacletest::effectsIn<EffectWarningBeam>(clientBack), 4);
    EXPECT_EQ(obstacletest::effectsIn<EffectWarningBeam>(serverBack), 0);
    std::vector<float> beams;
    // Beam directions in layer order, compared below, index by index, with the arcs and
    // arcDirection.
    for (BasicLink* l = clientBack->firstChild; l; l = l->next)
        if (auto* beam = dynamic_cast<EffectWarningBeam*>(static_cast<QelBase*>(l))) beams.push_back(beam->rotation.z);
    EXPECT_EQ(PoultryWorld::twin(boss, w.client())->arcAngle, boss->arcAngle);
    EXPECT_TRUE(obstacletest::allOf<BulletElectricityArcC>(w.server()).empty()) << "the arcs wait a second";
    // The position before the warning; the boss must still be within 1 of it once the move state
    // begins.
    const Vector before = boss->navigator->pos;
    // The arcs must start within 1.5 seconds. Every peer must hold four, each within 0.1 of
    // arcDirection(i), and on the client each beam must match its arc's direction within 0.001.
    ASSERT_TRUE(w.game().runUntil([&] { return boss->state == BossSuperChickB::STATE_ARCS; }, 1.5));
    w.game().run(2);
    for (NetRole* peer : w.peers()) {
        const std::vector<BulletElectricityArcC*> arcs = obstacletest::allOf<BulletElectricityArcC>(peer);
        ASSERT_EQ(arcs.size(), 4u);
        for (size_t i = 0; i < arcs.size(); ++i) {
            const float want = BossSuperChickB::arcDirection(static_cast<int32_t>(i), boss->arcAngle);
            EXPECT_LT(angleApart(arcs[i]->rotation.z, want), 0.1f) << i;
            if (peer == w.client()) {
                EXPECT_LT(angleApart(beams.at(i), want), 0.001f) << i;
            }
        }
    }
    ASSERT_TRUE(w.game().runUntil([&] { return boss->state == BossSuperChickB::STATE_MOVE; }, 3.5));
    EXPECT_LT((boss->navigator->pos - before).length(), 1.0f) << "still while it warns and fires";
    // A kind that is neither the warning nor the arcs is refused.
    {
        AsRole as(w.server());
        const size_t objects = w.server()->objectMap.size();
        // Kind 1 is neither the warning nor the arcs: the call leaves the object count unchanged
        // and logs the refusal.
        boss->local_attack(1, boss->position, 0.0f);
        EXPECT_EQ(w.server()->objectMap.size(), objects);
    }
    EXPECT_NE(logText().find("Refusing a brood super chick attack of kind 1"), std::string::npos);
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(ChickBroodBoss, BossChicksTakeTheirTintByCopyIndexAndLayEggsOnlyAsTheEggLayer) {
    struct Tint {
        int32_t index;
        uint32_t colour;
    };
    // Index -1 gives white. Indices 0 to 3 give four tints, and 4 and 7 repeat those of 0 and 3.
    const Tint tints[] = {{-1, 0xffffffffu}, {0, 0xffffc000u}, {1, 0xff0040ffu}, {2, 0xff00ff80u},
                          {3, 0xffff0080u},  {4, 0xffffc000u}, {7, 0xffff0080u}};
    for (const Tint& t : tints) EXPECT_EQ(BossChickA::tintFor(t.index), t.colour) << t.index;
    {
        PoultryWorld w;
        // Copy index 2 must reach the client and tint its body overlay 0xff00ff80.
        BossChickA* chick = bossChickAt(w, 2, 0.0f, 100.0f);
        w.game().run(2);
        BossChickA* copy = PoultryWorld::twin(chick, w.client());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->colourIndex, 2);
        EXPECT_EQ(copy->rig.bodyOverlay.color, 0xff00ff80u);
        // The first egg three seconds in, then one every quarter second to three seconds.
        const auto eggs = sightings<Egg>(
            w, chick, [] { return false; }, 9.0);
        ASSERT_GE(eggs.size(), 2u);
        // The first egg within 0.25 s of three seconds plus two frames of setup. Every egg must
        // appear within 60 to either side of the chick and below 20 above it.
        EXPECT_NEAR(eggs.begin()->second.time, 3.0 + 2 * gametest::GameHarness::kStep, 0.25);
        for (const auto& entry : eggs) {
            const Vector off = entry.second.fromBoss;
            EXPECT_LE(std::fabs(off.x), 60.0f);
            EXPECT_LT(off.y, 20.0f) << "below the chick";
        }
    }
    // The plain boss chick runs its timer but lays nothing.
    PoultryWorld plain;
    // The plain boss chick, with no copy index, has 25000 hit points and lays no egg in five
    // seconds.
    BossChick* bare = bossAt<BossChick>(
        plain, [](BossChick* b) { b->construct(); }, 0.0f, 100.0f, 0);
    EXPECT_EQ(bare->hitPoints, 25000);
    plain.game().runFor(5.0);
    EXPECT_TRUE(obstacletest::allOf<Egg>(plain.server()).empty());
}

// Each boss dies in the given state while an egg from another source flies. Every peer must then
// hold no enemy shots and the listed number of collectibles, and must still hold no enemy shots a
// second later.
TEST(ChickBroodBoss, EachDeathClearsEveryEnemyShotOnEveryPeerAndDropsItsItems) {
    enum Boss { PAIR, BROOD_INFINI, BOSS_CHICK, BROOD_SUPER };
    struct Case {
        Boss boss;
        int32_t items;
    };
    // Power-up, two foods and ten random ones; power-up and ten drumsticks; a gift, three foods,
    // five random ones and ten drumsticks.
    const Case cases[] = {{PAIR, 13}, {BROOD_INFINI, 13}, {BOSS_CHICK, 11}, {BROOD_SUPER, 19}};
    for (const Case& c : cases) {
        PoultryWorld w;
        Enemy* boss = nullptr;
        switch (c.boss) {
        case PAIR: boss = pairBossAt(w, 1, 0.0f, 100.0f, BossInfiniChickA::STATE_DOUBLESHOTS); break;
        case BROOD_INFINI: boss = broodInfiniAt(w, 0.0f, 100.0f); break;
        case BOSS_CHICK: boss = bossChickAt(w, 0, 0.0f, 100.0f); break;
        case BROOD_SUPER: boss = broodSuperAt(w, 0.0f, 100.0f, BossSuperChickB::STATE_ARCS); break;
        }
        // Another enemy's shot is cleared too.
        {
            AsRole as(w.server());
            // The egg is launched as the server into the enemy-shot layer, so the clearing reaches
            // shots the boss did not fire.
            Egg* egg = w.make<Egg>();
            egg->launch(true, false, Vector(200.0f, 200.0f, 0.0f), 0.0f, -kPi / 2, 10.0f);
            w.finish(egg, w.controller(w.server())->layer(GameController::LAYER_ENEMYSHOTS));
        }
        // 0.3 s lets the egg reach the client before the death.
        w.game().runFor(0.3);
        ASSERT_NE(w.controller(w.client())->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr) << c.boss;
        w.kill(boss);
        w.game().run(4);
        for (NetRole* peer : w.peers()) {
            EXPECT_EQ(w.controller(peer)->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr) << c.boss;
            EXPECT_EQ(itemsOn(w, peer), c.items) << c.boss;
        }
        // A second later nothing has come back into the enemy-shot layer on any peer.
        w.game().runFor(1.0);
        for (NetRole* peer : w.peers())
            EXPECT_EQ(w.controller(peer)->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr) << c.boss;
    }
}

TEST(ChickBroodBoss, APeersSideOrAttackKindOutsideTheBossRangeIsRefusedWithALogLine) {
    PoultryWorld w;
    BossInfiniChickA* boss = pairBossAt(w, 0, 0.0f, 100.0f, BossInfiniChickA::STATE_TRANSIT);
    w.game().run(2);
    {
        AsRole as(w.server());
        const size_t objects = w.server()->objectMap.size();
        // Attack kinds 3 and -1 make no object and log a refusal.
        boss->local_attack(3, boss->position, 0.0f);
        boss->local_attack(-1, boss->position, 0.0f);
        EXPECT_EQ(w.server()->objectMap.size(), objects);
        // A bare boss off every layer: construction with side 2 leaves its side at -1 and its
        // state at 0.
        BossInfiniChickA unsided;
        unsided.local_constructSide(2);
        EXPECT_EQ(unsided.side, -1);
        EXPECT_EQ(unsided.state, 0) << "no script for a side it does not have";
    }
    EXPECT_NE(logText().find("Refusing an infini-chick attack of kind 3"), std::string::npos);
    EXPECT_NE(logText().find("Refusing an infini-chick side 2"), std::string::npos);
    // A side out of range in the replicated fields breaks the packet.
    BossInfiniChickA* copy = PoultryWorld::twin(boss, w.client());
    ASSERT_NE(copy, nullptr);
    {
        // Fields are written as the server with side 5, restored at once, then read as the client;
        // the read must break the packet and log the side.
        Packet fields(Packet::FLAG_REPLICATION, 4096);
        THEROLE = w.server();
        boss->side = 5;
        boss->netSerializeChildren(&fields);
        boss->side = 0;
        fields.rewindToRead();
        THEROLE = w.client();
        copy->netSerializeChildren(&fields);
        THEROLE = nullptr;
        EXPECT_TRUE(fields.isBroken());
        EXPECT_NE(logText().find("Refusing an infini-chick side 5"), std::string::npos);
    }
    // The side call as the server's bytes would carry it: the client leaves that server.
    ASSERT_NE(RuntimeClassManager::getInstance()->findClass(0x1af0b19fu), nullptr);
    // The bytes carry side -4; the client must drop the server once and log the refusal.
    gametest::sendCallBytes(w.server(), 0x1af0b19fu, boss, [](Packet& out) {
        int32_t side = -4;
        out.doInt(&side);
    });
    w.game().run(4);
    EXPECT_EQ(w.client()->droppedPeers, 1);
    EXPECT_NE(logText().find("Refusing an infini-chick side -4"), std::string::npos);
}

// Each id must resolve to a class named "_" plus the id as eight hex digits, with the listed
// parent.
TEST(ChickBroodBoss, ClassesAndTheirCallsAreRegisteredUnderTheirIds) {
    struct Case {
        uint32_t id;
        RuntimeClass* parent;
    };
    const Case cases[] = {
        {0x9041e476, Enemy::staticClass()},
        {0x987e7377, BossInfiniChick::staticClass()},
        {0x987e7378, BossInfiniChick::staticClass()},
        {0x9be2f0ea, BossSuperChick::staticClass()},
        {0x1e4237d9, Enemy::staticClass()},
        {0xe689333a, BossChick::staticClass()},
        {0xc0bf10de, RPC::staticClass()},
        {0x842e2d88, RPC::staticClass()},
        {0xa4719b3c, RPC::staticClass()},
        {0x1af0b19f, RPC::staticClass()},
        {0x0a309c52, RPC::staticClass()},
        {0x343f43de, RPC::staticClass()},
        {0xdc7db345, RPC::staticClass()},
        {0xf6727133, RPC::staticClass()},
        {0xd786b19f, RPC::staticClass()},
        {0x50213e52, RPC::staticClass()},
        {0xa4ae2de5, RPC::staticClass()},
        {0x737cf211, RPC::staticClass()},
        {0x640e6101, RPC::staticClass()},
        {0xe11ed72b, RPC::staticClass()},
        {0x3258869f, RPC::staticClass()},
        {0x282a0622, RPC::staticClass()},
        {0x981787b5, RPC::staticClass()},
    };
    for (const Case& c : cases) {
        RuntimeClass* entry = RuntimeClassManager::getInstance()->findClass(c.id);
        ASSERT_NE(entry, nullptr) << std::hex << c.id;
        EXPECT_EQ(entry->name, formatString(L"_%08x", c.id));
        EXPECT_EQ(entry->parent, c.parent) << std::hex << c.id;
    }
}

}  // namespace chickbroodtest
