// The formation waves of the vending machine and the vending rows, the recursive ball and square,
// the rolling ball and the overlapping squares: members by class (parked and contained ones
// included) per wave and variant, release times, where paths and anchors put the members at given
// times, how each wave ends and whether it pays the kill bonus, a shaft or queue member deleted on
// the server mid-settle, and both peers holding the same objects all the while.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Astronaut.h"
#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "BarrierB1.h"
#include "Bomb.h"
#include "Chick.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "EggshellCoin.h"
#include "Enemy.h"
#include "EnemyGroup.h"
#include "FlowSupport.h"
#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "Qel.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NavMotionCurve.h"
#include "NavMotionPathPoint.h"
#include "NavMotionPathSlot.h"
#include "NavMotionPoint.h"
#include "NavMotionRandomPoint.h"
#include "NavMotionSpin.h"
#include "NavMotionWait.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerZoravar.h"
#include "Wave.h"
#include "WaveRecursiveSquare.h"
#include "WaveRollingBall.h"
#include "WaveVendingMachine.h"
#include "WaveVendingRows.h"
#include "WavesSupport.h"
#include "ZoravarMetal.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationiiia {

using namespace gametest;
using namespace formationtest;

constexpr float kPi = 3.14159265f;

float distance(Vector a, Vector b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The angle of b seen from a, and the turn from one angle to another in (-pi, pi].
float bearing(Vector a, Vector b) { return std::atan2(b.y - a.y, b.x - a.x); }
float turn(float from, float to) {
    float d = std::fmod(to - from, 2.0f * kPi);
    if (d > kPi) d -= 2.0f * kPi;
    if (d <= -kPi) d += 2.0f * kPi;
    return d;
}

Enemy* enemyOf(NetRole* peer, int32_t id) {
    auto it = peer->objectMap.find(id);
    return it == peer->objectMap.end() ? nullptr : dynamic_cast<Enemy*>(it->second);
}

std::vector<int32_t> idsOf(const std::vector<Enemy*>& enemies) {
    std::vector<int32_t> ids;
    for (const Enemy* e : enemies) ids.push_back(e->objectUID);
    return ids;
}

void killIds(GameHarness& game, const std::vector<int32_t>& ids) {
    for (int32_t id : ids)
        if (alive(game.server(), id)) shootDown(game, enemyOf(game.server(), id));
}

// The survivors among the ids, in their order, are at the places slot(0), slot(1), ... (checked on
// the server and on the client).
template <class Slot>
void expectClosedUp(GameHarness& game, const std::vector<int32_t>& ids, Slot slot, float tolerance, const std::string& what) {
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        int32_t k = 0;
        for (int32_t id : ids) {
            if (!alive(peer, id)) continue;
            const Vector want = slot(peer, k);
            const Vector at = enemyOf(peer, id)->position;
            EXPECT_NEAR(at.x, want.x, tolerance) << what << " slot " << k << (peer == game.server() ? " server" : " client");
            EXPECT_NEAR(at.y, want.y, tolerance) << what << " slot " << k << (peer == game.server() ? " server" : " client");
            ++k;
        }
    }
}

// The vending machine's anchor, shaft paths and groups on the server, in creation order.
struct Machine {
    DummyEnemy* pace = nullptr;
    std::vector<PathWalker*> shafts;
    std::vector<EnemyGroup*> groups;
};
Machine machineOf(GameHarness& game) {
    Machine m;
    const std::vector<DummyEnemy*> pace = serverLayer<DummyEnemy>(game, GameController::LAYER_ENEMIES);
    if (pace.size() == 1) m.pace = pace[0];
    m.shafts = serverLayer<PathWalker>(game, GameController::LAYER_ENEMIESB);
    for (EnemyGroup* g : serverLayer<EnemyGroup>(game, GameController::LAYER_ENEMIES))
        if (g->getClass() == EnemyGroup::staticClass()) m.groups.push_back(g);
    return m;
}

// Where the k-th survivor of a shaft sits, as the peer holds the machine.
Vector shaftSlot(NetRole* peer, const Machine& m, size_t shaft, int32_t k) {
    Renderable* pace = static_cast<Renderable*>(peer->findObject(m.pace->objectUID));
    PathWalker* path = static_cast<PathWalker*>(peer->findObject(m.shafts[shaft]->objectUID));
    return pace->local2world(path->evaluate(static_cast<float>(k) / 12.0f, nullptr));
}

TEST(FormationWavesIIIA, EachWaveAndVariantCreatesItsMembersByClassOnBothPeers) {
    // (a jump leaves a fixed point behind as its owner's previous motion: the square fractal's 66
    // jumps and the rolling ball's 7 count among the points)
    const MembersCase cases[] = {
        {"vending machine 0", 17, nullptr, 1.0f,
         {{&Devirov::staticClass, 60}, {&BarrierB1::staticClass, 16}, {&DummyEnemy::staticClass, 1}, {&EnemyGroup::staticClass, 5},
          {&PathWalker::staticClass, 5}, {&NavMotionCurve::staticClass, 1}, {&NavMotionPathSlot::staticClass, 120},
          {&EggshellCoin::staticClass, 0}, {&ZoravarMetal::staticClass, 0}}},
        {"vending machine 1", 115, nullptr, 1.0f,
         {{&EggshellCoin::staticClass, 60}, {&ZoravarMetal::staticClass, 60}, {&NavMotionRandomPoint::staticClass, 60},
          {&Devirov::staticClass, 0}, {&BarrierB1::staticClass, 16}, {&NavMotionPathSlot::staticClass, 120}}},
        {"vending machine 2", kVariantTwoAt, &WaveVendingMachine::staticClass, 1.0f,
         {{&EggshellCoin::staticClass, 60}, {&ZoravarMetal::staticClass, 60}, {&Devirov::staticClass, 0}}},
        {"vending rows 0", 45, nullptr, 1.0f,
         {{&Chick::staticClass, 15}, {&Devirov::staticClass, 15}, {&ZoravarMetal::staticClass, 15}, {&BarrierA1::staticClass, 5},
          {&BarrierA2::staticClass, 5}, {&BarrierA3::staticClass, 5}, {&EggshellCoin::staticClass, 20},
          {&UfoSaucerZoravar::staticClass, 0}, {&GroupFirstN::staticClass, 5}, {&PathWalker::staticClass, 5},
          {&DummyEnemy::staticClass, 1}, {&NavMotionWait::staticClass, 80}, {&NavMotionPathSlot::staticClass, 160}}},
        {"vending rows 1", 106, nullptr, 1.0f,
         {{&Devirov::staticClass, 15}, {&ZoravarMetal::staticClass, 15}, {&UfoSaucerZoravar::staticClass, 15},
          {&Chick::staticClass, 0}, {&BarrierA2::staticClass, 5}, {&EggshellCoin::staticClass, 20}}},
        {"vending rows 2", kVariantTwoAt, &WaveVendingRows::staticClass, 1.0f,
         {{&Devirov::staticClass, 15}, {&UfoSaucerZoravar::staticClass, 15}, {&Chick::staticClass, 0}}},
        {"recursive ball 0", 23, nullptr, 1.0f,
         {{&Bomb::staticClass, 1}, {&UfoSaucerChick::staticClass, 4}, {&Devirov::staticClass, 12}, {&Chick::staticClass, 36},
          {&EnemyGroup::staticClass, 34}, {&NavMotionSpin::staticClass, 17}, {&Astronaut::staticClass, 0},
          {&BarrierA3::staticClass, 0}}},
        {"recursive ball 1", 81, nullptr, 1.5f,
         {{&Astronaut::staticClass, 1}, {&BarrierA3::staticClass, 5}, {&UfoSaucerZoravar::staticClass, 20}, {&Chick::staticClass, 60},
          {&EnemyGroup::staticClass, 52}, {&Bomb::staticClass, 0}, {&Devirov::staticClass, 0}}},
        {"recursive square 0", 46, nullptr, 1.0f,
         {{&Devirov::staticClass, 64}, {&DummyEnemy::staticClass, 21}, {&Bomb::staticClass, 1}, {&NavMotionPoint::staticClass, 337 + 66},
          {&NavMotionWait::staticClass, 336}, {&ZoravarMetal::staticClass, 0}}},
        {"recursive square 1", 107, nullptr, 1.0f, {{&ZoravarMetal::staticClass, 64}, {&Devirov::staticClass, 0}}},
        {"recursive square 2", kVariantTwoAt, &WaveRecursiveSquare::staticClass, 1.0f,
         {{&ZoravarMetal::staticClass, 64}, {&Devirov::staticClass, 0}}},
        {"rolling ball", 86, nullptr, 1.0f,
         {{&Astronaut::staticClass, 3}, {&UfoSaucerChick::staticClass, 8}, {&Devirov::staticClass, 24}, {&Chick::staticClass, 72},
          {&EnemyGroup::staticClass, 1}, {&GroupFirstN::staticClass, 4}, {&GroupDelay::staticClass, 7},
          {&NavMotionSpin::staticClass, 7}, {&NavMotionCurve::staticClass, 108}, {&NavMotionPoint::staticClass, 107 + 7}}},
        {"overlapping squares", 102, nullptr, 1.5f,
         {{&Chick::staticClass, 48}, {&Astronaut::staticClass, 2}, {&Devirov::staticClass, 32}, {&PathWalker::staticClass, 41},
          {&NavMotionPathPoint::staticClass, 82}}},
    };
    for (const MembersCase& c : cases) expectMembersByClass(c);
}

// The machine glides down from above the top edge onto its sway; its items drop into their
// shafts bottom first, and once a second the survivors of a shaft take the slots from the bottom:
// those above a kill drop one place, a kill at the top moves nothing.
TEST(FormationWavesIIIA, VendingMachineShaftsSettleSoThatItemsAboveAKillDropASlot) {
    WaveArt art;
    GameHarness game(1);
    const double created = createWaveNow(game, 17);
    ASSERT_GE(created, 0.0);
    game.run(1);
    float hw = 0.0f, hh = 0.0f;
    halves(game, hw, hh);
    const Machine m = machineOf(game);
    ASSERT_NE(m.pace, nullptr);
    ASSERT_EQ(m.shafts.size(), 5u);
    ASSERT_EQ(m.groups.size(), 5u);
    EXPECT_NEAR(m.pace->position.x, 0.0f, 1.0f);
    EXPECT_NEAR(m.pace->position.y, 1.15f * hh, 4.0f);
    std::vector<std::vector<int32_t>> shafts;
    for (size_t s = 0; s < 5; ++s) {
        std::vector<Enemy*> items;
        m.groups[s]->forEachMember([&](Enemy* e) { items.push_back(e); });
        ASSERT_EQ(items.size(), 12u) << s;
        for (size_t r = 0; r < items.size(); ++r) {
            ASSERT_EQ(items[r]->getClass(), Devirov::staticClass());
            // Rows wear every other frame counted back from the first.
            EXPECT_EQ(static_cast<Devirov*>(items[r])->skinFrame, -2 * static_cast<int32_t>(r)) << s << "/" << r;
            noDrops(items[r]);
        }
        shafts.push_back(idsOf(items));
        EXPECT_NEAR(m.shafts[s]->evaluate(0.0f, nullptr).x, WaveVendingMachine::columnX(2 * static_cast<int32_t>(s)), 1e-3);
        EXPECT_NEAR(m.shafts[s]->evaluate(1.0f, nullptr).y, 740.0f, 1e-2);
    }
    // The dividers stand between the shafts, 20 to 320 above the anchor.
    const std::vector<BarrierB1*> blocks = serverLayer<BarrierB1>(game, GameController::LAYER_ENEMIES);
    ASSERT_EQ(blocks.size(), 16u);
    for (BarrierB1* b : blocks) EXPECT_FALSE(b->bEssential);
    // One lap of the loop after the start it is at the loop's first point, half a lap later at
    // the other, relative to no anchor.
    runUntilTime(game, created + 8.0);
    EXPECT_NEAR(m.pace->position.x, 100.0f, 3.0f);
    EXPECT_NEAR(m.pace->position.y, 0.0f, 3.0f);
    const Vector block0 = m.pace->local2world(Vector(WaveVendingMachine::columnX(1), 20.0f, 0.0f));
    EXPECT_NEAR(blocks[0]->position.x, block0.x, 1.0f);
    EXPECT_NEAR(blocks[0]->position.y, block0.y, 1.0f);
    runUntilTime(game, created + 9.5);
    for (size_t s = 0; s < 5; ++s)
        expectClosedUp(game, shafts[s], [&](NetRole* peer, int32_t k) { return shaftSlot(peer, m, s, k); }, kBob + 1.0f,
                       "full shaft " + std::to_string(s));
    runUntilTime(game, created + 12.0);
    EXPECT_NEAR(m.pace->position.x, -100.0f, 3.0f);
    // Kills in the middle of a settling second: the bottom of shaft 0, the top of shaft 2 and the
    // sixth of shaft 4.
    runUntilTime(game, created + 12.4);
    killIds(game, {shafts[0][0], shafts[2][11], shafts[4][5]});
    game.run(2);
    // Until the next second's settling they keep their slots.
    const Vector stillThere = shaftSlot(game.server(), m, 0, 1);
    EXPECT_NEAR(enemyOf(game.server(), shafts[0][1])->position.y, stillThere.y, kBob + 1.0f);
    runUntilTime(game, created + 14.5);
    for (size_t s = 0; s < 5; ++s)
        expectClosedUp(game, shafts[s], [&](NetRole* peer, int32_t k) { return shaftSlot(peer, m, s, k); }, kBob + 1.0f,
                       "after the kills, shaft " + std::to_string(s));
    EXPECT_EQ(censusDifference(game), "");
}

// Variant 1: each item is a coin shell holding a metal chicken in its row's colours; a broken shell
// frees its chicken, which roams the playfield, and the shells above it drop a slot.
TEST(FormationWavesIIIA, VendingMachineShellsFreeMetalChickensThatRoam) {
    WaveArt art;
    // The same roam every run: a clock-seeded one sometimes took the freed chicken into the ship.
    randomSeed = 115;
    GameHarness game(1);
    THEROLE = game.server();
    game.root(game.server())->sendSeedRandom(1115u);
    THEROLE = nullptr;
    const double created = createWaveNow(game, 115);
    ASSERT_GE(created, 0.0);
    game.run(1);
    float hw = 0.0f, hh = 0.0f;
    halves(game, hw, hh);
    const Machine m = machineOf(game);
    ASSERT_EQ(m.groups.size(), 5u);
    std::vector<Enemy*> shaft;
    m.groups[1]->forEachMember([&](Enemy* e) { shaft.push_back(e); });
    ASSERT_EQ(shaft.size(), 12u);
    for (size_t r = 0; r < shaft.size(); ++r) {
        EggshellCoin* shell = dynamic_cast<EggshellCoin*>(shaft[r]);
        ASSERT_NE(shell, nullptr) << r;
        noDrops(shell);
        ZoravarMetal* held = dynamic_cast<ZoravarMetal*>(shell->containedEnemy.get());
        ASSERT_NE(held, nullptr) << r;
        EXPECT_TRUE(held->bDormant) << r;
        EXPECT_EQ(held->skinStyle, 1) << r;
        EXPECT_EQ(held->skinFrame, -2 * static_cast<int32_t>(r)) << r;
        EXPECT_EQ(held->gazeMode, 2) << r;
    }
    const std::vector<int32_t> ids = idsOf(shaft);
    const int32_t freedId = static_cast<EggshellCoin*>(shaft[0])->containedEnemy.get()->objectUID;
    runUntilTime(game, created + 10.4);
    EXPECT_EQ(awakeOf(game.server(), ZoravarMetal::staticClass()), 0);
    const Vector brokenAt = shaft[0]->position;
    killIds(game, {ids[0]});
    game.run(2);
    EXPECT_EQ(awakeOf(game.server(), ZoravarMetal::staticClass()), 1);
    EXPECT_EQ(awakeOf(game.client(), ZoravarMetal::staticClass()), 1);
    Enemy* freed = enemyOf(game.server(), freedId);
    ASSERT_NE(freed, nullptr);
    EXPECT_LT(distance(freed->position, brokenAt), 30.0f) << "set free where its shell broke";
    runUntilTime(game, created + 12.5);
    expectClosedUp(game, ids, [&](NetRole* peer, int32_t k) { return shaftSlot(peer, m, 1, k); }, 2.0f, "shells after a break");
    // It roams on from point to point within reach of the playfield's middle.
    float farthest = 0.0f;
    for (int32_t s = 0; s < 12; ++s) {
        game.runFor(1.0);
        ASSERT_TRUE(alive(game.server(), freedId));
        farthest = std::max(farthest, distance(freed->position, brokenAt));
        EXPECT_LT(std::fabs(freed->position.x), 0.8f * hw + 150.0f) << s;
        EXPECT_LT(freed->position.y, 0.8f * hh + 150.0f) << s;
        EXPECT_GT(freed->position.y, -0.5f * hh - 150.0f) << s;
    }
    EXPECT_GT(farthest, 50.0f) << "the freed chicken stayed where it was";
    EXPECT_EQ(censusDifference(game), "");
}

// A shaft item or a queue member deleted on the server (not killed) while the others settle round
// it: no crash, nothing left over on either peer (a shell takes its chicken along), and the others
// close up where the server puts them.
TEST(FormationWavesIIIA, AnItemDeletedOnTheServerMidSettleLeavesNoStrayObject) {
    struct Case {
        const char* what;
        int32_t index;
        double at;   // after the formation is made
    };
    const Case cases[] = {{"chicken of a shaft", 17, 10.05}, {"shell of a shaft", 115, 10.05}, {"member of a row", 45, 4.1}};
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.what;
        game.run(1);
        std::vector<Enemy*> members;
        if (c.index == 45) {
            members = membersOf(serverLayer<GroupFirstN>(game, GameController::LAYER_ENEMIES).at(0));
        } else {
            serverLayer<EnemyGroup>(game, GameController::LAYER_ENEMIES).at(0)->forEachMember([&](Enemy* e) { members.push_back(e); });
        }
        ASSERT_GE(members.size(), 12u) << c.what;
        const std::vector<int32_t> ids = idsOf(members);
        int32_t heldId = -1;
        if (EggshellCoin* shell = dynamic_cast<EggshellCoin*>(members[0]))
            if (Enemy* held = shell->containedEnemy.get()) heldId = held->objectUID;
        const int32_t metalBefore = countOfClass(census(game.server()), ZoravarMetal::staticClass()->name);
        runUntilTime(game, created + c.at);
        NetRole* saved = THEROLE;
        THEROLE = game.server();
        game.server()->sendDeleteObject(members[0]);
        THEROLE = saved;
        members.clear();   // the first is gone; the rest are reached by id
        game.runFor(4.5);
        EXPECT_EQ(censusDifference(game), "") << c.what;
        EXPECT_EQ(farthestApart(placements(game.server()), placements(game.client()), 0.01f), "") << c.what;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            EXPECT_EQ(peer->findObject(ids[0]), nullptr) << c.what;
            if (heldId >= 0) {
                EXPECT_EQ(peer->findObject(heldId), nullptr) << c.what << ": the shell's chicken stayed";
                EXPECT_EQ(countOfClass(census(peer), ZoravarMetal::staticClass()->name), metalBefore - 1) << c.what;
            }
            EXPECT_EQ(awakeOf(peer, ZoravarMetal::staticClass()), 0) << c.what;
        }
        if (c.index != 45) {
            const Machine m = machineOf(game);
            expectClosedUp(game, std::vector<int32_t>(ids.begin() + 1, ids.end()),
                           [&](NetRole* peer, int32_t k) { return shaftSlot(peer, m, 0, k); }, kBob + 1.0f, c.what);
        }
        EXPECT_EQ(game.controller(game.server())->state, GameController::STATE_PLAYING) << c.what;
    }
}

// Five queues of sixteen, at most seven of each in play, rows entering alternately from the left
// and the right: a released member waits two seconds beyond its side edge, then glides to its
// place from the row's far end; when one is shot, those behind close up and the next one enters.
TEST(FormationWavesIIIA, VendingRowsKeepSevenInPlayFromAlternateSidesAndCloseUp) {
    struct Case {
        int32_t index;
        RuntimeClass* (*weakest)();   // the first three of a queue
        int32_t metalFrom;            // the metal chickens' first frame (their place in the queue)
    };
    for (const Case& c : {Case{45, &Chick::staticClass, 8}, Case{106, &Devirov::staticClass, 4}}) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.index;
        game.run(2);
        float hw = 0.0f, hh = 0.0f;
        halves(game, hw, hh);
        const std::vector<DummyEnemy*> pace = serverLayer<DummyEnemy>(game, GameController::LAYER_ENEMIES);
        const std::vector<PathWalker*> rows = serverLayer<PathWalker>(game, GameController::LAYER_ENEMIESB);
        const std::vector<GroupFirstN*> queues = serverLayer<GroupFirstN>(game, GameController::LAYER_ENEMIES);
        ASSERT_EQ(pace.size(), 1u);
        ASSERT_EQ(rows.size(), 5u);
        ASSERT_EQ(queues.size(), 5u);
        std::vector<std::vector<int32_t>> ids;
        for (size_t r = 0; r < 5; ++r) {
            const std::vector<Enemy*> q = membersOf(queues[r]);
            ASSERT_EQ(q.size(), 16u);
            for (size_t k = 0; k < 16; ++k) {
                noDrops(q[k]);
                EXPECT_EQ(q[k]->bDormant, k >= 7) << c.index << " row " << r << " member " << k;
                const bool block = k == 3 || k == 7 || k == 11;
                EXPECT_EQ(q[k]->bEssential, !block) << c.index << " row " << r << " member " << k;
                if (k < 3) {
                    EXPECT_EQ(q[k]->getClass(), c.weakest()) << c.index << " " << k;
                }
                if (k >= 12) {
                    EXPECT_EQ(q[k]->getClass(), EggshellCoin::staticClass()) << c.index << " " << k;
                }
                if (ZoravarMetal* metal = dynamic_cast<ZoravarMetal*>(q[k])) {
                    EXPECT_EQ(metal->skinFrame, c.metalFrom + static_cast<int32_t>(k) % 4) << c.index << " " << k;
                }
            }
            ids.push_back(idsOf(q));
            // The first member waits beyond its row's entry edge.
            const float side = WaveVendingRows::side(static_cast<int32_t>(r));
            EXPECT_NEAR(q[0]->position.x, 1.1f * side * hw, kBob) << c.index << " row " << r;
            EXPECT_NEAR(q[0]->position.y, WaveVendingRows::rowY(static_cast<int32_t>(r), hh), kBob) << c.index << " row " << r;
        }
        EXPECT_NEAR(WaveVendingRows::rowY(0, hh), 0.8f * hh, 1e-3);
        EXPECT_NEAR(WaveVendingRows::farEndX(0, hw), 0.7375f * hw, 1e-3);   // row 0 enters from the left
        auto place = [&](size_t r) {
            return [&, r](NetRole* peer, int32_t k) {
                Renderable* p = static_cast<Renderable*>(peer->findObject(pace[0]->objectUID));
                PathWalker* row = static_cast<PathWalker*>(peer->findObject(rows[r]->objectUID));
                return p->local2world(row->evaluate(static_cast<float>(k) / 7.0f, nullptr));
            };
        };
        runUntilTime(game, created + 4.3);
        for (size_t r = 0; r < 5; ++r)
            expectClosedUp(game, std::vector<int32_t>(ids[r].begin(), ids[r].begin() + 7), place(r), kBob + 1.0f,
                           std::to_string(c.index) + " lined up, row " + std::to_string(r));
        // The front member of row 0 and the third of row 3 are shot.
        runUntilTime(game, created + 5.0);
        killIds(game, {ids[0][0], ids[3][2]});
        game.run(2);
        EXPECT_FALSE(enemyOf(game.server(), ids[0][7])->bDormant) << "the next of the queue enters";
        EXPECT_TRUE(enemyOf(game.server(), ids[0][8])->bDormant);
        runUntilTime(game, created + 9.6);
        for (size_t r : {size_t(0), size_t(3)})
            expectClosedUp(game, std::vector<int32_t>(ids[r].begin(), ids[r].begin() + 8), place(r), kBob + 1.0f,
                           std::to_string(c.index) + " closed up, row " + std::to_string(r));
        int32_t inPlay = 0;
        for (int32_t id : ids[0]) inPlay += alive(game.server(), id) && !enemyOf(game.server(), id)->bDormant ? 1 : 0;
        EXPECT_EQ(inPlay, 7) << c.index;
        EXPECT_EQ(censusDifference(game), "") << c.index;
    }
}

// The ball: rings inside rings, each at its level's radius (scaled with the playfield) about its
// parent, the first level turning at 0.5 rad/s; the ball starts a playfield height above the
// centre and sways from one side of its loop to the other in 8 s.
TEST(FormationWavesIIIA, RecursiveBallRingsTurnAtTheirRadiiInsideEachOther) {
    struct Case {
        int32_t index;
        float s;
        int32_t firstRings, secondRings;
    };
    for (const Case& c : {Case{23, 1.0f, 4, 3}, Case{81, 1.5f, 5, 4}}) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.index;
        game.run(1);
        float hw = 0.0f, hh = 0.0f;
        halves(game, hw, hh);
        const std::vector<EnemyGroup*> layer = serverLayer<EnemyGroup>(game, GameController::LAYER_ENEMIES);
        ASSERT_EQ(layer.size(), 1u);
        EnemyGroup* root = layer[0];
        EXPECT_GT(root->position.y, 1.9f * hh) << c.index << ": starts a playfield height above the centre";
        // The tree: root -> core and spinner S -> rings T (centre, spinner U -> rings V (spinner W ->
        // chicks, centre)).
        std::vector<EnemyGroup*> kids;
        root->forEachMember([&](Enemy* e) {
            if (EnemyGroup* g = dynamic_cast<EnemyGroup*>(e)) kids.push_back(g);
        });
        ASSERT_EQ(kids.size(), 1u);
        EnemyGroup* spinS = kids[0];
        auto groupsIn = [](EnemyGroup* g) {
            std::vector<EnemyGroup*> out;
            g->forEachMember([&](Enemy* e) {
                if (EnemyGroup* sub = dynamic_cast<EnemyGroup*>(e)) out.push_back(sub);
            });
            return out;
        };
        const std::vector<EnemyGroup*> ringsT = groupsIn(spinS);
        ASSERT_EQ(static_cast<int32_t>(ringsT.size()), c.firstRings) << c.index;
        const std::vector<EnemyGroup*> ringsV = groupsIn(groupsIn(ringsT[0]).at(0));
        ASSERT_EQ(static_cast<int32_t>(ringsV.size()), c.secondRings) << c.index;
        EnemyGroup* spinW = groupsIn(ringsV[0]).at(0);
        std::vector<Enemy*> chicks;
        spinW->forEachMember([&](Enemy* e) { chicks.push_back(e); });
        ASSERT_EQ(chicks.size(), 3u);
        runUntilTime(game, created + 6.0);
        const float t0 = bearing(root->position, ringsT[0]->position);
        for (EnemyGroup* t : ringsT) EXPECT_NEAR(distance(t->position, root->position), 150.0f * c.s, 1.0f) << c.index;
        for (EnemyGroup* v : ringsV) EXPECT_NEAR(distance(v->position, ringsT[0]->position), 75.0f * c.s, 1.0f) << c.index;
        for (Enemy* chick : chicks) EXPECT_NEAR(distance(chick->position, spinW->position), 45.0f * c.s, kBob) << c.index;
        // The first ring sits at angle 0 of the spinner, the others evenly round it.
        EXPECT_NEAR(std::fabs(turn(bearing(root->position, ringsT[0]->position), bearing(root->position, ringsT[1]->position))),
                    2.0f * kPi / static_cast<float>(c.firstRings), 0.02f)
            << c.index;
        game.runFor(1.0);
        EXPECT_NEAR(turn(t0, bearing(root->position, ringsT[0]->position)), 0.5f, 0.03f) << c.index;
        // One lap of the sway takes 16 s: at 16 s from the start the ball is at the loop's first
        // point, 8 s later at the other.
        runUntilTime(game, created + 16.0);
        EXPECT_NEAR(root->position.x, 100.0f * c.s, 3.0f) << c.index;
        EXPECT_NEAR(root->position.y, hh / 2.0f, 3.0f) << c.index;
        runUntilTime(game, created + 24.0);
        EXPECT_NEAR(root->position.x, -100.0f * c.s, 3.0f) << c.index;
        EXPECT_EQ(censusDifference(game), "") << c.index;
    }
}

// The square fractal: the centre stays at half the upper half; the bomb glides onto it in 16 s;
// each level steps a quarter turn every 5 s between the corners of its rectangle (4 s moving, 1 s
// resting), the levels in turn the other way in variant 0; in variant 1 every anchor carries its
// station's angle, so its whole sub-fractal turns with it.
TEST(FormationWavesIIIA, RecursiveSquareLevelsStepAQuarterTurnEveryFiveSeconds) {
    struct Case {
        int32_t index;
        RuntimeClass* (*chicken)();
    };
    for (const Case& c : {Case{46, &Devirov::staticClass}, Case{107, &ZoravarMetal::staticClass}}) {
        const bool first = c.index == 46;
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.index;
        game.run(1);
        float hw = 0.0f, hh = 0.0f;
        halves(game, hw, hh);
        const std::vector<DummyEnemy*> anchors = serverLayer<DummyEnemy>(game, GameController::LAYER_ENEMIES);
        const std::vector<Bomb*> bombs = serverLayer<Bomb>(game, GameController::LAYER_ENEMIES);
        const std::vector<Devirov*> chickens = serverLayer<Devirov>(game, GameController::LAYER_ENEMIES);
        ASSERT_EQ(anchors.size(), 21u);
        ASSERT_EQ(bombs.size(), 1u);
        ASSERT_EQ(chickens.size(), 64u);
        // Depth first: the centre, first-level anchor 0, its second-level anchor 0, whose four
        // chickens come first.
        DummyEnemy* centre = anchors[0];
        DummyEnemy* level1 = anchors[1];
        DummyEnemy* level2 = anchors[2];
        const Vector d(0.0f, hh / 2.0f, 0.0f);
        EXPECT_NEAR(distance(bombs[0]->position, Vector(0.0f, hh / 2.0f + 1.15f * hh, 0.0f)), 0.0f, 3.0f) << c.index;
        for (Devirov* chicken : chickens) {
            EXPECT_EQ(chicken->getClass(), c.chicken()) << c.index;
            EXPECT_EQ(chicken->skinStyle, first ? 0 : 1) << c.index;
            EXPECT_NEAR(chicken->position.x, 0.0f, kBob) << c.index << ": flies in from the top centre";
        }
        // Colours by the angle round the centre: the nominal places (350, 0), (300, 50),
        // (250, 0), (300, -50).
        const int32_t frames[4] = {24, 25, 24, 22};
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(chickens[k]->skinFrame, frames[k]) << c.index << " chicken " << k;
        for (int32_t j = 0; j < 3; ++j) {
            runUntilTime(game, created + 5.0 * j + 4.5);
            EXPECT_NEAR(distance(centre->position, d), 0.0f, 0.5f) << c.index;
            const float phi1 = 3.0f * kPi / 4.0f + static_cast<float>(j) * kPi / 2.0f;
            const Vector at1(200.0f * std::cos(phi1), hh / 2.0f + 160.0f * std::sin(phi1), 0.0f);
            EXPECT_NEAR(level1->position.x, at1.x, 1.0f) << c.index << " rest " << j;
            EXPECT_NEAR(level1->position.y, at1.y, 1.0f) << c.index << " rest " << j;
            // The second level: the other way in variant 0, in the first level's turned frame
            // in variant 1.
            const float phi2 = 3.0f * kPi / 4.0f + static_cast<float>(j) * (first ? -1.0f : 1.0f) * kPi / 2.0f;
            Vector off(100.0f * std::cos(phi2), 80.0f * std::sin(phi2), 0.0f);
            if (!first) {
                const Vector o = off;
                off = Vector(o.x * std::cos(phi1) - o.y * std::sin(phi1), o.x * std::sin(phi1) + o.y * std::cos(phi1), 0.0f);
            }
            EXPECT_NEAR(level2->position.x, at1.x + off.x, 1.5f) << c.index << " rest " << j;
            EXPECT_NEAR(level2->position.y, at1.y + off.y, 1.5f) << c.index << " rest " << j;
            if (first && j > 0) {
                const float phi3 = 3.0f * kPi / 4.0f + static_cast<float>(j) * kPi / 2.0f;
                EXPECT_NEAR(chickens[0]->position.x, level2->position.x + 50.0f * std::cos(phi3), kBob + 1.0f) << "rest " << j;
                EXPECT_NEAR(chickens[0]->position.y, level2->position.y + 40.0f * std::sin(phi3), kBob + 1.0f) << "rest " << j;
            }
        }
        runUntilTime(game, created + 16.5);
        EXPECT_NEAR(distance(bombs[0]->position, centre->position), 0.0f, 2.0f) << c.index;
        EXPECT_EQ(censusDifference(game), "") << c.index;
    }
}

// Four rings of the rolling ball fill one enemy every quarter second, astronauts from 0 s, saucers
// from 1 s, chickens from 2 s and chicks from 3 s, each flying in from the left, top or right edge
// and settling on its ring about the rolling centre. The next chicken ring comes only when the
// first is gone; the wave ends when the third chick ring is shot.
TEST(FormationWavesIIIA, RollingBallRingsFillInTurnAndAKindsNextRingWaitsForThePreviousOne) {
    WaveArt art;
    GameHarness game(1);
    const double created = createWaveNow(game, 86, kCorner);
    ASSERT_GE(created, 0.0);
    game.run(1);
    float hw = 0.0f, hh = 0.0f;
    halves(game, hw, hh);
    EnemyGroup* root = nullptr;
    for (EnemyGroup* g : serverLayer<EnemyGroup>(game, GameController::LAYER_ENEMIES))
        if (g->getClass() == EnemyGroup::staticClass()) root = g;
    ASSERT_NE(root, nullptr);
    const int32_t rootId = root->objectUID;
    for (auto& e : game.server()->objectMap)
        if (Enemy* enemy = dynamic_cast<Enemy*>(e.second)) noDrops(enemy);
    struct Kind {
        RuntimeClass* (*cls)();
        double firstOut;
        float radius;
        int32_t perRing;
    };
    const Kind kinds[] = {{&Astronaut::staticClass, 0.0, 80.0f, 3},
                          {&UfoSaucerChick::staticClass, 1.0, 180.0f, 8},
                          {&Devirov::staticClass, 2.0, 250.0f, 12},
                          {&Chick::staticClass, 3.0, 300.0f, 24}};
    std::vector<FlightLog> logs;
    for (const Kind& k : kinds) logs.emplace_back(k.cls());
    std::map<int32_t, Vector> fourSecondsOut;   // where each was 4 s after its release, about the root
    auto sample = [&] {
        for (FlightLog& log : logs) log.sample(game);
        for (FlightLog& log : logs)
            for (const auto& [id, f] : log.flights)
                if (!fourSecondsOut.count(id) && game.gameTime >= f.released + 4.1 && alive(game.server(), id))
                    fourSecondsOut[id] = Vector(distance(enemyOf(game.server(), id)->position, root->position), 0.0f, 0.0f);
    };
    while (game.gameTime < created + 13.0) {
        game.run(1);
        sample();
    }
    for (size_t t = 0; t < 4; ++t) {
        const auto order = logs[t].inReleaseOrder();
        ASSERT_EQ(static_cast<int32_t>(order.size()), kinds[t].perRing) << t << ": one ring only";
        for (size_t e = 0; e < order.size(); ++e) {
            EXPECT_NEAR(order[e].second.released - created, kinds[t].firstOut + 0.25 * static_cast<double>(e), 0.06)
                << t << " enemy " << e;
            const Vector in = order[e].second.first;
            EXPECT_TRUE(std::fabs(in.x) > hw || in.y > hh) << t << " enemy " << e << ": enters from beyond the edges";
            EXPECT_GT(in.y, -kBob) << t << " enemy " << e << ": never from below";
            EXPECT_NEAR(fourSecondsOut.at(order[e].first).x, kinds[t].radius, kBob + 2.0f) << t << " enemy " << e;
        }
        if (t == 3) {
            // The chick at 3/2 pi enters from the top edge straight above the centre.
            const Flight& below = order[18].second;
            EXPECT_NEAR(below.first.x, 0.0f, 6.0f);
            EXPECT_NEAR(below.first.y, hh + 128.0f, 6.0f);
        }
    }
    // The chickens' first ring shot: the second one comes, from 2 s after that.
    const double shot = game.gameTime;
    std::vector<int32_t> firstRing;
    for (const auto& f : logs[2].flights) firstRing.push_back(f.first);
    killIds(game, firstRing);
    while (game.gameTime < shot + 6.0) {
        game.run(1);
        sample();
    }
    const auto chickens = logs[2].inReleaseOrder();
    ASSERT_EQ(chickens.size(), 24u);
    EXPECT_NEAR(chickens[12].second.released - shot, 2.0, 0.1);
    EXPECT_EQ(logs[3].flights.size(), 24u) << "the chicks' ring is still up: no second one";
    // Everything shot as it comes, the wave ends after the third chick ring.
    GameController* gc = game.controller(game.server());
    while (gc->state == GameController::STATE_PLAYING) {
        game.runFor(0.5);
        sample();
        killAwake(game, [](Enemy*) { return false; });
        ASSERT_LT(game.gameTime - created, 90.0) << "never ended";
    }
    EXPECT_EQ(logs[3].flights.size(), 72u) << "ended in state " << gc->state << " after " << game.gameTime - created << " s";
    EXPECT_EQ(logs[2].flights.size(), 24u);
    EXPECT_EQ(game.server()->findObject(rootId), nullptr);
}

TEST(FormationWavesIIIA, RollingBallRefusesAnUnknownEnemyType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_QEL_FATAL(WaveRollingBall::helper_createEnemy(4), "Unhandled enemy type.");
}

// 82 enemies on 41 small square tracks of an enlarged playfield: each flies in from above to its
// place on its track and then rides it, the 5 x 5 grid one way, the 4 x 4 grid the other.
TEST(FormationWavesIIIA, OverlappingSquaresRideTheirTracksInOppositeDirections) {
    WaveArt art;
    GameHarness game(1);
    const double created = createWaveNow(game, 102, kCorner);
    ASSERT_GE(created, 0.0);
    float hw = 0.0f, hh = 0.0f;
    halves(game, hw, hh);
    const std::vector<PathWalker*> tracks = serverLayer<PathWalker>(game, GameController::LAYER_ENEMIESB);
    std::vector<Enemy*> riders = serverLayer<Enemy>(game, GameController::LAYER_ENEMIES);
    ASSERT_EQ(tracks.size(), 41u);
    ASSERT_EQ(riders.size(), 82u);
    std::sort(riders.begin(), riders.end(), [](const Enemy* a, const Enemy* b) { return a->objectUID < b->objectUID; });
    // Track 12 is the middle of the first grid, round (0, 100); its two riders are the astronauts.
    const Vector middle = tracks[12]->evaluate(0.0f, nullptr);
    EXPECT_NEAR(middle.x, 50.0f, 1.0f);
    EXPECT_NEAR(middle.y, 150.0f, 1.0f);
    for (size_t i = 0; i < 82; ++i) {
        const bool firstGrid = i < 50;
        RuntimeClass* want = !firstGrid ? Devirov::staticClass() : (i / 2 == 12 ? Astronaut::staticClass() : Chick::staticClass());
        EXPECT_EQ(riders[i]->getClass(), want) << i;
        // Every rider starts above the top edge, at twice (first grid) or three times (second)
        // its track's x.
        const Vector c = tracks[i / 2]->evaluate(0.0f, nullptr);   // the track's top right corner
        const float centreX = c.x - 50.0f;
        // (seen after its first frame of the glide, its fastest)
        EXPECT_NEAR(riders[i]->position.y, 1.15f * hh, kBob + 12.0f) << i;
        EXPECT_NEAR(riders[i]->position.x, (firstGrid ? 2.0f : 3.0f) * centreX, kBob + 12.0f) << i;
    }
    runUntilTime(game, created + 6.0);
    for (size_t i = 0; i < 82; ++i) {
        const float param = i < 50 ? 0.5f * static_cast<float>(i % 2) : 0.5f * static_cast<float>(i % 2) + 0.125f;
        const Vector want = tracks[i / 2]->evaluate(param, nullptr);
        EXPECT_NEAR(riders[i]->position.x, want.x, kBob + 1.0f) << i;
        EXPECT_NEAR(riders[i]->position.y, want.y, kBob + 1.0f) << i;
    }
    const double t = game.gameTime - created;
    EXPECT_NEAR(tracks[0]->phase, std::fmod(0.1 * t, 1.0), 0.01);
    EXPECT_NEAR(tracks[40]->phase, 1.0 - std::fmod(0.1 * t, 1.0), 0.01);
    EXPECT_EQ(censusDifference(game), "");
}

// Who offers the bonus and when it is paid: blocks dismissed at the end cost it; shot down too,
// it is paid; the recursive square, the rolling ball and the squares never offer it.
TEST(FormationWavesIIIA, KillBonusIsPaidOnlyWhereOfferedAndNoBlockIsDismissed) {
    struct Case {
        const char* what;
        int32_t index;
        bool shootBlocks;
        bool paid;
    };
    const Case cases[] = {
        {"vending machine, blocks shot", 17, true, true},   {"vending machine, blocks left", 17, false, false},
        {"shells, blocks shot", 115, true, true},           {"vending rows, blocks left", 45, false, false},
        {"vending rows, blocks shot", 106, true, true},     {"ball with bomb", 23, true, true},
        {"ball, blocks left", 81, false, false},            {"ball, blocks shot", 81, true, true},
        {"square fractal", 46, true, false},                {"rolling ball", 86, true, false},
        {"overlapping squares", 102, true, false},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        const double created = createWaveNow(game, c.index);
        ASSERT_GE(created, 0.0) << c.what;
        game.run(1);
        GameController* gc = game.controller(game.server());
        Wave* wave = gc->currentWave.get();
        PlayerInfo* player = game.playerOf(0, game.server());
        const int32_t before = player->score;
        float hw = 0.0f, hh = 0.0f;
        halves(game, hw, hh);
        runUntilTime(game, created + 3.0);
        int32_t lastCount = -1;
        while (gc->state == GameController::STATE_PLAYING) {
            for (auto& e : game.server()->objectMap)
                if (Enemy* enemy = dynamic_cast<Enemy*>(e.second)) noDrops(enemy);
            // Only what is in sight: a saucer shot above the top edge leaves a wreck that falls out of
            // sight unshot, which rightly costs the bonus.
            killAwake(game, [&](Enemy* e) { return e->position.y > 0.9f * hh; });
            if (c.shootBlocks) shootBlocks(game);
            for (int32_t f = 0; f < 16 && gc->state == GameController::STATE_PLAYING; ++f) {
                lastCount = gc->killBonusCount();
                game.run(1);
            }
            ASSERT_LT(game.gameTime - created, 120.0) << c.what << ": never ended";
        }
        EXPECT_EQ(wave->bKillBonusLost, !c.shootBlocks) << c.what;
        game.runFor(1.0);
        const int32_t gained = player->score - before;
        if (c.paid) {
            EXPECT_GT(lastCount, 0) << c.what;
            EXPECT_GE(gained, 150 * lastCount) << c.what;
        } else {
            EXPECT_EQ(lastCount, -1) << c.what;
        }
        EXPECT_EQ(game.playerOf(0, game.client())->score, player->score) << c.what;
    }
}

// Both peers hold the same objects, ids and classes every second until each wave ends, a player
// shooting what is out now and then; waves 17 and 86 also run over real UDP on loopback with two
// clients.
TEST(FormationWavesIIIA, PeersHoldTheSameObjectsEverySecondUntilEachWaveEnds) {
    struct Case {
        int32_t index;
        GameHarness::Transport transport;
        int32_t players;
        int32_t killEvery;   // seconds between volleys
    };
    const Case cases[] = {
        {17, GameHarness::EMULATED, 1, 4}, {115, GameHarness::EMULATED, 1, 4}, {45, GameHarness::EMULATED, 1, 3},
        {106, GameHarness::EMULATED, 1, 3}, {23, GameHarness::EMULATED, 1, 5}, {81, GameHarness::EMULATED, 1, 5},
        {46, GameHarness::EMULATED, 1, 6},  {107, GameHarness::EMULATED, 1, 6}, {86, GameHarness::EMULATED, 1, 4},
        {102, GameHarness::EMULATED, 1, 5}, {17, GameHarness::UDP, 2, 4},        {86, GameHarness::UDP, 2, 3},
    };
    for (const Case& c : cases) expectPeersAgreeEverySecond(c.index, c.transport, c.players, c.killEvery, true);
}

// A solo game set to each index walks the controller's own states to the wave's class and
// variant, on both peers; the log names the class and no stand-in wave speaks.
TEST(FormationWavesIIIA, ASoloGameAtEachIndexReachesItsClassThroughTheControllersStates) {
    struct Case {
        int32_t index;
        const wchar_t* cls;
        int32_t variant;
    };
    const Case cases[] = {{17, L"WaveVendingMachine", 0}, {115, L"WaveVendingMachine", 1}, {45, L"WaveVendingRows", 0},
                          {106, L"WaveVendingRows", 1},    {23, L"WaveRecursiveBall", 0},   {81, L"WaveRecursiveBall", 1},
                          {46, L"WaveRecursiveSquare", 0}, {107, L"WaveRecursiveSquare", 1}, {86, L"WaveRollingBall", 0},
                          {102, L"WaveOverlappingSquares", 0}};
    for (const Case& c : cases) expectSoloGameReaches(c.index, c.cls, c.variant);
}

}  // namespace formationiiia
