// The crab waves (19, 49, 89): each brings its crab with its arms on every peer, stays open while
// the crab lives and ends with its death, paying its points and no kill bonus; with a player
// firing, every peer holds the same objects, states and stages every second, and a client that
// joins in the middle sees the same fight.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BossCrabA.h"
#include "BossCrabB.h"
#include "BossCrabC.h"
#include "CrabBossSupport.h"
#include "CrabTentacle.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "ObstacleSupport.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace crabwavetest {

using gametest::GameHarness;

// The crab of the wave as a peer holds it (null when it has none).
BossCrab* crabOf(NetRole* peer) {
    const std::vector<BossCrab*> crabs = obstacletest::allOf<BossCrab>(peer);
    return crabs.size() == 1 ? crabs[0] : nullptr;
}

void seedTheFight(GameHarness& game) {
    THEROLE = game.server();
    game.root(game.server())->sendSeedRandom(19);
    THEROLE = nullptr;
    game.run(1);
}

struct CrabWave {
    int32_t index;
    RuntimeClass* crab;
    int32_t hitPoints, points;
    size_t arms;
};

const CrabWave kCrabWaves[] = {
    {19, BossCrabA::staticClass(), 50000, 80000, 4},
    {49, BossCrabB::staticClass(), 175000, 100000, 4},
    {89, BossCrabC::staticClass(), 200000, 400000, 6},
};

TEST(CrabWave, EachWaveBringsItsCrabHoldsOpenWhileItLivesAndEndsWithItsDeathWithoutKillBonus) {
    gametest::WaveArt art;
    for (const CrabWave& c : kCrabWaves) {
        GameHarness game(1);
        seedTheFight(game);
        ASSERT_TRUE(gametest::playWave(game, c.index)) << c.index;
        game.run(4);
        GameController* gc = game.controller(game.server());
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            BossCrab* crab = crabOf(peer);
            ASSERT_NE(crab, nullptr) << c.index;
            EXPECT_EQ(crab->getClass(), c.crab) << c.index;
            EXPECT_EQ(crab->hitPoints, c.hitPoints) << c.index;
            EXPECT_EQ(obstacletest::allOf<CrabTentacle>(peer).size(), c.arms) << c.index;
        }
        game.runFor(5.0);
        EXPECT_EQ(gc->state, GameController::STATE_PLAYING) << c.index << ": the crab holds the wave open";
        PlayerInfo* player = game.playerOf(0, game.server());
        const int32_t before = player->score;
        THEROLE = game.server();
        crabOf(game.server())->die(player->ship.get());
        THEROLE = nullptr;
        ASSERT_TRUE(game.runUntil([&] { return gc->state != GameController::STATE_PLAYING; }, 2.0)) << c.index;
        EXPECT_EQ(player->score - before, c.points) << c.index << ": the crab's points and no kill bonus";
    }
}

TEST(CrabWave, PeersHoldTheSameEverySecondWithAPlayerFiringAndALateClientSeesTheSameCrab) {
    gametest::WaveArt art;
    for (const CrabWave& c : kCrabWaves) {
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
        seedTheFight(game);
        ASSERT_TRUE(gametest::playWave(game, c.index)) << c.index;
        gametest::HeldInput firing;
        firing.target = Vector(0.0f, -180.0f, 0.0f);   // low in the middle, firing up at the crab
        const int32_t seconds = 16;
        for (int32_t second = 0; second < seconds; ++second) {
            if (second == 10 && c.index == 19) {
                THEROLE = game.server();
                game.addClient(L"Late");
                THEROLE = nullptr;
                ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 5.0));
            }
            firing.fire = true;
            game.holdInput(0, firing);
            game.runFor(0.75);
            firing.fire = false;
            game.holdInput(0, firing);
            game.runFor(0.25);
            for (int32_t i = 0; i < game.clientCount(); ++i)
                EXPECT_EQ(crabtest::settledDifference(game, i), "") << c.index << ", client " << i << " after " << second + 1 << " s";
            BossCrab* crab = crabOf(game.server());
            ASSERT_NE(crab, nullptr) << c.index;
            for (int32_t i = 0; i < game.clientCount(); ++i) {
                BossCrab* copy = crabOf(game.client(i));
                ASSERT_NE(copy, nullptr) << c.index;
                // Every peer runs the player's shots and their hits itself, so a shot that has
                // just hit on the server may land a few frames later on a client, still in flight
                // there and left out of the census: the hit points get those frames to agree.
                for (int32_t frame = 0; frame < 16 && copy->hitPoints != crab->hitPoints; ++frame) game.frame();
                EXPECT_EQ(copy->state, crab->state) << c.index << " after " << second + 1 << " s";
                EXPECT_EQ(copy->hitPoints, crab->hitPoints) << c.index << " after " << second + 1 << " s";
                EXPECT_EQ(copy->damageStage, crab->damageStage) << c.index << " after " << second + 1 << " s";
            }
        }
        EXPECT_LT(crabOf(game.server())->hitPoints, c.hitPoints) << c.index << ": the player's fire hit the crab";
    }
}

}  // namespace crabwavetest
