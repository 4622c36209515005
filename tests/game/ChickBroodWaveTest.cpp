// The infini-chick pair's wave and the multiplying brood's wave: who comes in, the fence's
// timetable and its end with the first boss, the brood's generations with their tints and its
// bound, the closing bubble, how each wave ends and pays; peers agree every second through each
// fight with a player firing, also a client that joins in the middle.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Astronaut.h"
#include "BossChickA.h"
#include "BossFightSupport.h"
#include "BossInfiniChickA.h"
#include "BossInfiniChickB.h"
#include "BossSuperChickB.h"
#include "Chick.h"
#include "Devirov.h"
#include "Fence.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GameText.h"
#include "GroupMultiplicity.h"
#include "MyRootObject.h"
#include "ObstacleSupport.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "PoultrySupport.h"
#include "QelNetwork.h"
#include "ShipSupport.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace chickbroodwavetest {

using gametest::GameHarness;
using gametest::killByShip;

// Every test in this file seeds the fight with the same value, 7, so each run sees the same drops
// and shots.
void seedTheFight(GameHarness& game) { gametest::seedTheFight(game, 7); }

// Reads only the server's controller: the wave counts as over as soon as its state leaves
// STATE_PLAYING, whatever state follows.
bool playing(GameHarness& game) { return game.controller(game.server())->state == GameController::STATE_PLAYING; }

// Every member of the brood the peer holds, by class.
std::map<RuntimeClass*, int32_t> broodOn(NetRole* peer) {
    // Keyed by class pointer, so comparing two peers' maps with == fails when either peer holds a
    // kind the other lacks or a different count of it.
    std::map<RuntimeClass*, int32_t> counts;
    for (const auto& entry : peer->objectMap) {
        Enemy* e = dynamic_cast<Enemy*>(entry.second);
        // A null group casts to null, so enemies with no group are skipped along with dead or
        // deleted ones and those in any other kind of group.
        if (!e || e->bMarkedForDeletion || e->isDead() || !dynamic_cast<GroupMultiplicity*>(e->group.get())) continue;
        counts[e->getClass()] += 1;
    }
    return counts;
}

int32_t broodSize(NetRole* peer) {
    // Sums the per-class counts; it is 0 once every member of the brood is dead or marked for
    // deletion.
    int32_t n = 0;
    for (const auto& entry : broodOn(peer)) n += entry.second;
    return n;
}

TEST(ChickBroodWave, ThePairComesInOnBothSidesTheFenceWaitsFiveSecondsThenPulsesAndGoesWithTheFirstBoss) {
    gametest::WaveArt art;
    GameHarness game(1);
    seedTheFight(game);
    ASSERT_TRUE(gametest::playWave(game, 39));
    game.run(2);
    for (NetRole* peer : gametest::peers(game)) {
        const std::vector<BossInfiniChickA*> bosses = obstacletest::allOf<BossInfiniChickA>(peer);
        // The first boss found is side 0 and sits left of centre (negative x); the second is side
        // 1, on the right.
        ASSERT_EQ(bosses.size(), 2u);
        EXPECT_EQ(bosses[0]->side, 0);
        EXPECT_EQ(bosses[1]->side, 1);
        for (BossInfiniChickA* b : bosses) {
            EXPECT_EQ(b->state, BossInfiniChickA::STATE_ENTRY);
            EXPECT_EQ(b->hitPoints, 70000);
        }
        EXPECT_LT(bosses[0]->navigator->pos.x, 0.0f);
        EXPECT_GT(bosses[1]->navigator->pos.x, 0.0f);
        ASSERT_EQ(obstacletest::allOf<Fence>(peer).size(), 1u);
    }
    Fence* fence = obstacletest::allOf<Fence>(game.server()).at(0);
    const int32_t fenceId = fence->objectUID;
    // The fence's timetable: off until 5 s, then a second on, a second off.
    const double start = game.gameTime - fence->timeInState;  // since its creation
    std::vector<std::pair<double, int32_t>> switches;
    int32_t last = fence->state;
    // Runs to 9.2 s so the switch at 8 s is caught with margin. Each change is stored with the new
    // state, e.g. {5.0, STATE_ON} for the first.
    while (game.gameTime - start < 9.2) {
        game.frame();
        if (fence->state != last) switches.push_back({game.gameTime - start, last = fence->state});
    }
    // The index loop below reads switches[0..3], so fewer than four entries must stop the test
    // here.
    ASSERT_GE(switches.size(), 4u);
    const std::vector<std::pair<double, int32_t>> want = {
        {5.0, Fence::STATE_ON}, {6.0, Fence::STATE_OFF}, {7.0, Fence::STATE_ON}, {8.0, Fence::STATE_OFF}};
    for (size_t i = 0; i < want.size(); ++i) {
        // A tolerance of 0.1 s absorbs the switch landing on the first frame after the exact time.
        EXPECT_NEAR(switches[i].first, want[i].first, 0.1) << i;
        EXPECT_EQ(switches[i].second, want[i].second) << i;
    }
    // Both bosses live through their entry and run their script.
    const std::vector<BossInfiniChickA*> bosses = obstacletest::allOf<BossInfiniChickA>(game.server());
    ASSERT_EQ(bosses.size(), 2u);
    // The second boss is looked up again by id after seconds of frames instead of being held by
    // pointer.
    const int32_t second = bosses[1]->objectUID;
    PlayerInfo* player = game.playerOf(0, game.server());
    const int32_t before = player->score;
    killByShip(game, bosses[0]);
    game.run(4);
    for (NetRole* peer : gametest::peers(game)) {
        EXPECT_EQ(peer->findObject(fenceId), nullptr) << "the fence goes with the first boss";
        EXPECT_EQ(obstacletest::allOf<BossInfiniChickA>(peer).size(), 1u);
    }
    // The first kill pays 40000 in the four seconds after it, and the fence is gone from every
    // peer.
    EXPECT_EQ(player->score - before, 40000);
    game.runFor(1.0);
    EXPECT_TRUE(playing(game)) << "the other boss holds the wave open";
    const int32_t between = player->score;
    killByShip(game, dynamic_cast<Enemy*>(game.server()->findObject(second)));
    game.run(2);
    EXPECT_EQ(player->score - between, 40000);
    // The wave must leave STATE_PLAYING within 3 s of the second kill, and the score may not rise
    // past that kill's 40000.
    ASSERT_TRUE(game.runUntil([&] { return !playing(game); }, 3.0));
    EXPECT_EQ(player->score - between, 40000) << "no kill bonus";
}

TEST(ChickBroodWave, TheBroodSplitsByGenerationWithTintsInTurnStaysBoundedAndEndsWithItsLastAndABubble) {
    gametest::WaveArt art;
    GameHarness game(1);
    seedTheFight(game);
    // The ship must exist before the wave starts, because the bubble checks read its lastSaid on
    // every peer.
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn() && gametest::shipOf(game, 0, game.server()); }));
    ASSERT_TRUE(gametest::playWave(game, 109));
    game.run(2);
    for (NetRole* peer : gametest::peers(game)) {
        EXPECT_EQ(obstacletest::allOf<GroupMultiplicity>(peer).size(), 1u);
        const std::vector<BossSuperChickB*> supers = obstacletest::allOf<BossSuperChickB>(peer);
        ASSERT_EQ(supers.size(), 1u);
        EXPECT_EQ(supers[0]->hitPoints, 125000);
        EXPECT_NE(dynamic_cast<GroupMultiplicity*>(supers[0]->group.get()), nullptr) << "a member, not the layer's";
        EXPECT_TRUE(gametest::shipOf(game, 0, peer)->lastSaid.empty()) << "no bubble at the start";
    }
    // Generation by generation, always the first of each kind: children per death.
    struct Step {
        RuntimeClass* dies;
        RuntimeClass* becomes;
        int32_t children;
    };
    // Each death of the first class adds the given number of the second class to the brood: for
    // example, one super chick dies and two infini chicks appear. The chick is last and has no
    // children.
    const Step steps[] = {{BossSuperChickB::staticClass(), BossInfiniChickB::staticClass(), 2},
                          {BossInfiniChickB::staticClass(), BossChickA::staticClass(), 2},
                          {BossChickA::staticClass(), Astronaut::staticClass(), 2},
                          {Astronaut::staticClass(), Devirov::staticClass(), 4},
                          {Devirov::staticClass(), Chick::staticClass(), 4},
                          {Chick::staticClass(), nullptr, 0}};
    int32_t most = 0;
    for (const Step& s : steps) {
        Enemy* victim = nullptr;
        for (const auto& entry : game.server()->objectMap) {
            Enemy* e = dynamic_cast<Enemy*>(entry.second);
            // Takes the first live member of the kind in the server's object map order.
            if (e && e->getClass() == s.dies && !e->isDead() && !e->bMarkedForDeletion) {
                victim = e;
                break;
            }
        }
        ASSERT_NE(victim, nullptr) << "none of " << std::hex << s.dies->classId;
        const auto before = broodOn(game.server());
        killByShip(game, victim);
        // Half a second gives the split time to create its children before the brood is counted
        // again.
        game.runFor(0.5);
        const auto after = broodOn(game.server());
        if (s.children > 0) {
            // The expected growth is after minus before. For the first step, 0 infini chicks
            // before and 2 after gives 2. If the child kind is absent afterwards, the result is
            // -had, which can never match a positive count.
            const int32_t had = before.count(s.becomes) ? before.at(s.becomes) : 0;
            EXPECT_EQ(after.count(s.becomes) ? after.at(s.becomes) - had : -had, s.children) << std::hex << s.dies->classId;
        }
        // Tracks the largest brood seen, for the bound checked after the loop.
        most = std::max(most, broodSize(game.server()));
        game.run(3);
        // After three more frames the client must hold the same count of each brood class as the
        // server.
        EXPECT_EQ(broodOn(game.client()), broodOn(game.server()));
    }
    // The boss chicks of the first split take the first two tints, on every peer.
    for (NetRole* peer : gametest::peers(game)) {
        std::map<int32_t, uint32_t> tints;
        // One entry per colour index; boss chicks that share an index collapse into one entry.
        for (BossChickA* c : obstacletest::allOf<BossChickA>(peer)) tints[c->colourIndex] = c->rig.bodyOverlay.color;
        // With two or more indices, both 0 and 1 must be among them. With fewer, any index present
        // must be 0 or 1. For example, {0, 2} gives 1 against 2 and fails.
        EXPECT_EQ(tints.count(0) + tints.count(1), tints.size() >= 2 ? 2u : tints.size());
        for (const auto& [index, tint] : tints) EXPECT_EQ(tint, BossChickA::tintFor(index)) << index;
    }
    // The rest dies as the ship shoots it; the brood never outgrows one super chick's 1 + 175.
    GameController* gc = game.controller(game.server());
    // Each time the condition is checked, one awake brood member is killed and the peak is
    // updated. The wait fails if the wave is still playing after 120 s.
    ASSERT_TRUE(game.runUntil(
        [&] {
            most = std::max(most, broodSize(game.server()));
            for (const auto& entry : game.server()->objectMap) {
                Enemy* e = dynamic_cast<Enemy*>(entry.second);
                if (e && dynamic_cast<GroupMultiplicity*>(e->group.get()) && !e->isDead() && !e->bMarkedForDeletion &&
                    !e->bDormant) {
                    killByShip(game, e);
                    break;
                }
            }
            return gc->state != GameController::STATE_PLAYING;
        },
        120.0));
    EXPECT_LE(most, 176);
    EXPECT_EQ(broodSize(game.server()), 0);
    game.run(4);
    // After the last member dies, the ship shows the hard-wave bubble text.
    EXPECT_EQ(gametest::shipOf(game, 0, game.server())->lastSaid, UString(GameText::get(TXT_BUBBLEHARD)));
}

TEST(ChickBroodWave, PeersHoldTheSameEverySecondWithAPlayerFiringAndALateClientSeesTheSameFight) {
    struct Case {
        int32_t wave;
        int32_t seconds;
    };
    const Case cases[] = {{39, 14}, {109, 14}};
    for (const Case& c : cases) {
        gametest::WaveArt art;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
        seedTheFight(game);
        ASSERT_TRUE(gametest::playWave(game, c.wave));
        bool hit = false;  // a boss below its full hit points at some second
        // Full hit points by kind: 125000 for a super chick, 70000 for an infini chick, 25000 for
        // anything else. The first two match the values checked in the tests above.
        auto fullHitPoints = [](Enemy* e) {
            return dynamic_cast<BossSuperChick*>(e) ? 125000 : dynamic_cast<BossInfiniChick*>(e) ? 70000 : 25000;
        };
        gametest::fightWithCensus(
            game, c.seconds, 9,
            [&](int32_t second) {
                // The brood splits twice before the late client comes: boss chicks are there for it.
                if (c.wave != 109 || (second != 2 && second != 4)) return;
                for (RuntimeClass* kind : {BossSuperChickB::staticClass(), BossInfiniChickB::staticClass()})
                    for (Enemy* e : obstacletest::allOf<Enemy>(game.server()))
                        if (e->getClass() == kind && !e->isDead() && !e->bMarkedForDeletion) {
                            killByShip(game, e);
                            break;
                        }
            },
            [&](int32_t) {
                // Checked once a second: hit becomes true as soon as any boss of the three kinds
                // is below its full hit points, and then stays true.
                for (Enemy* e : obstacletest::allOf<Enemy>(game.server()))
                    if (dynamic_cast<BossSuperChick*>(e) || dynamic_cast<BossInfiniChick*>(e) || dynamic_cast<BossChick*>(e))
                        hit = hit || e->hitPoints < fullHitPoints(e);
            },
            "wave " + std::to_string(c.wave));
        ASSERT_EQ(game.clientCount(), 2);
        // The second client is the one that joined partway through the fight.
        NetRole* late = game.client(1);
        for (const auto& entry : game.server()->objectMap) {
            auto* boss = dynamic_cast<Enemy*>(entry.second);
            if (!boss || !(dynamic_cast<BossInfiniChick*>(boss) || dynamic_cast<BossSuperChick*>(boss))) continue;
            // The late client's copy is found by the server object's UID and must match its hit
            // points, state and stateGoto.
            auto* copy = dynamic_cast<Enemy*>(late->findObject(boss->objectUID));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->hitPoints, boss->hitPoints);
            EXPECT_EQ(copy->state, boss->state);
            EXPECT_EQ(copy->stateGoto, boss->stateGoto);
            if (auto* a = dynamic_cast<BossInfiniChickA*>(boss)) {
                EXPECT_EQ(static_cast<BossInfiniChickA*>(copy)->side, a->side);
                EXPECT_EQ(static_cast<BossInfiniChickA*>(copy)->repeatCount, a->repeatCount);
            }
        }
        EXPECT_TRUE(hit) << "wave " << c.wave << ": the player's fire hit a boss";
        // Only the brood wave has boss chicks whose tints can be checked.
        if (c.wave != 109) continue;
        const std::vector<BossChickA*> chicks = obstacletest::allOf<BossChickA>(late);
        EXPECT_FALSE(chicks.empty());
        // On the late client, each boss chick's body colour must equal the tint for its colour
        // index.
        for (BossChickA* chick : chicks) EXPECT_EQ(chick->rig.bodyOverlay.color, BossChickA::tintFor(chick->colourIndex));
    }
}

}  // namespace chickbroodwavetest
