// The first boss wave: the astronaut holds the script until the enemy layer is empty, the
// interlude runs at its delays, the boss comes with its hit points, and the wave ends only with
// the script's last state and the boss's death. Peers agree every second, a late client sees the
// same fight, and a solo game goes through the whole planet to the next one.
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Astronaut.h"
#include "BossFightSupport.h"
#include "BossSuperChickA.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "ObstacleSupport.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "PoultrySupport.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "WaveBossSuperChickA.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace superchickwavetest {

using gametest::GameHarness;

WaveBossSuperChickA* waveOf(GameHarness& game, NetRole* peer) {
    return dynamic_cast<WaveBossSuperChickA*>(game.controller(peer)->currentWave.get());
}

bool waveOverOnServer(GameHarness& game) {
    THEROLE = game.server();
    const bool over = waveOf(game, game.server())->isWaveOver();
    THEROLE = nullptr;
    return over;
}

using gametest::killByShip;
using S = WaveBossSuperChickA;

TEST(SuperChickWave, TheAstronautHoldsTheScriptWhileAnythingIsInTheEnemyLayerAndOnlyTheServerMovesOn) {
    gametest::WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(gametest::playWave(game, 9));
    game.run(2);
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        ASSERT_NE(waveOf(game, peer), nullptr);
        EXPECT_EQ(waveOf(game, peer)->state, S::STATE_ASTRONAUT);
        EXPECT_EQ(obstacletest::allOf<Astronaut>(peer).size(), 1u);
    }
    Enemy* other = gametest::spawnEnemy(game, Vector(200.0f, 150.0f, 0.0f), 100);
    killByShip(game, obstacletest::allOf<Astronaut>(game.server()).at(0));
    game.runFor(1.0);
    EXPECT_EQ(waveOf(game, game.server())->state, S::STATE_ASTRONAUT) << "another enemy is still there";
    // A client alone with an empty layer keeps waiting for its server.
    game.serverPaused = true;
    GameController* clientGc = game.controller(game.client());
    QelBase* held = clientGc->layers[GameController::LAYER_ENEMIES];
    QelBase nothing;
    clientGc->layers[GameController::LAYER_ENEMIES] = &nothing;   // the client looks at an empty layer
    game.runFor(1.0);
    clientGc->layers[GameController::LAYER_ENEMIES] = held;
    EXPECT_EQ(waveOf(game, game.client())->state, S::STATE_ASTRONAUT);
    game.serverPaused = false;
    killByShip(game, other);
    game.run(4);
    EXPECT_EQ(waveOf(game, game.server())->state, S::STATE_QUIET);
    EXPECT_EQ(waveOf(game, game.client())->state, S::STATE_QUIET);
}

// The boss's attacks are drawn from the shared seed: one fixed seed plays the same fight every run
// (at some seeds its charge meets the waiting ship before a test looks).
static void seedTheFight(GameHarness& game) {
    THEROLE = game.server();
    game.root(game.server())->sendSeedRandom(42);
    THEROLE = nullptr;
    game.run(1);
}

TEST(SuperChickWave, TheInterludeRunsAtItsDelaysTheBossComesAndTheWaveEndsOnlyWithItsDeath) {
    gametest::WaveArt art;
    GameHarness game(1);
    seedTheFight(game);
    ASSERT_TRUE(gametest::playWave(game, 9));
    game.run(2);
    GameController* gc = game.controller(game.server());
    PlayerInfo* player = game.playerOf(0, game.server());
    killByShip(game, obstacletest::allOf<Astronaut>(game.server()).at(0));
    std::map<int32_t, double> reached;   // state -> game time
    double sawOverEarly = -1.0;
    ASSERT_TRUE(game.runUntil(
        [&] {
            const int32_t state = waveOf(game, game.server())->state;
            if (!reached.count(state)) reached[state] = game.gameTime;
            if (state < S::STATE_FIGHT && sawOverEarly < 0.0 && waveOverOnServer(game)) sawOverEarly = game.gameTime;
            return state == S::STATE_FIGHT;
        },
        40.0));
    EXPECT_LT(sawOverEarly, 0.0) << "the wave could end in a state before the last";
    ASSERT_TRUE(reached.count(S::STATE_QUIET));
    const double start = reached[S::STATE_QUIET];
    // The music's state passes on to the last in the same frame.
    const std::map<int32_t, double> expected = {
        {S::STATE_BUBBLE, 3.0}, {S::STATE_CRY, 8.5}, {S::STATE_BOSS, 11.5}, {S::STATE_FIGHT, 24.0}};
    for (const auto& [state, at] : expected) {
        ASSERT_TRUE(reached.count(state)) << "state " << state;
        EXPECT_NEAR(reached[state] - start, at, 2.5 * GameHarness::kStep) << "state " << state;
    }
    game.run(2);
    EXPECT_EQ(waveOf(game, game.client())->state, S::STATE_FIGHT);
    EXPECT_EQ(gc->music, 5);
    EXPECT_NEAR(gc->playfieldScale, 2.0f, 0.01f);
    const std::vector<BossSuperChickA*> bosses = obstacletest::allOf<BossSuperChickA>(game.server());
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->hitPoints, 60000);
    ASSERT_EQ(obstacletest::allOf<BossSuperChickA>(game.client()).size(), 1u);
    EXPECT_EQ(obstacletest::allOf<BossSuperChickA>(game.client())[0]->hitPoints, 60000);
    game.runFor(2.0);
    EXPECT_EQ(gc->state, GameController::STATE_PLAYING) << "the boss holds the wave open";
    const int32_t before = player->score;
    killByShip(game, bosses[0]);
    ASSERT_TRUE(game.runUntil([&] { return gc->state != GameController::STATE_PLAYING; }, 2.0));
    EXPECT_EQ(player->score - before, 25000) << "the boss's points and no kill bonus";
}

TEST(SuperChickWave, TheSatelliteHintNeedsHintsASoloGameADockedSatelliteAndTheMouse) {
    for (int32_t mask = 0; mask < 16; ++mask)
        for (int32_t mode : {0, 1, 2}) {
            const bool hints = mask & 1, solo = mask & 2, docked = mask & 4, mouseWanted = mask & 8;
            if (mouseWanted != (mode == 1)) continue;
            EXPECT_EQ(S::satelliteHintWanted(hints, solo, docked, mode), hints && solo && docked && mode == 1)
                << "hints " << hints << " solo " << solo << " docked " << docked << " mode " << mode;
        }
}

TEST(SuperChickWave, PeersHoldTheSameEverySecondWithAPlayerFiringAndALateClientSeesTheSameFight) {
    gametest::WaveArt art;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
    seedTheFight(game);
    ASSERT_TRUE(gametest::playWave(game, 9));
    gametest::fightWithCensus(
        game, 30, 26,
        [&](int32_t second) {
            if (second == 2)
                for (Astronaut* a : obstacletest::allOf<Astronaut>(game.server())) killByShip(game, a);
        },
        [](int32_t) {}, "the first boss wave");
    ASSERT_EQ(game.clientCount(), 2);
    NetRole* late = game.client(1);
    EXPECT_EQ(waveOf(game, late)->state, waveOf(game, game.server())->state);
    const std::vector<BossSuperChickA*> bosses = obstacletest::allOf<BossSuperChickA>(game.server());
    ASSERT_EQ(bosses.size(), 1u);
    BossSuperChickA* boss = bosses[0];
    auto* copy = dynamic_cast<BossSuperChickA*>(late->findObject(boss->objectUID));
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(boss->hitPoints, 60000) << "the player's fire hit the boss";
    EXPECT_EQ(copy->hitPoints, boss->hitPoints);
    EXPECT_EQ(copy->state, boss->state);
    EXPECT_EQ(copy->stateGoto, boss->stateGoto);
    EXPECT_EQ(copy->repeatCount, boss->repeatCount);
    // A frame or two of the bob at most, either way round the cycle's wrap from 1 to 0.
    EXPECT_NEAR(std::remainder(copy->bobPhase - boss->bobPhase, 1.0f), 0.0f, 0.02f);
}

TEST(SuperChickWave, ASoloGameEndingPlanetOneKillsTheBossSavesThePlanetAndTravelsToWaveTen) {
    ProfileAccess profile;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    GameController* gc = game.controller(game.server());
    game.startWave(9);   // the planet's last wave, its enemies shot down as they come
    bool sawBoss = false, travelled = false;
    int32_t bossId = -1;
    ASSERT_TRUE(game.runUntil(
        [&] {
            if (gc->state == GameController::STATE_TRAVEL) travelled = true;
            if (gc->state == GameController::STATE_PLAYING) {
                for (BossSuperChickA* b : obstacletest::allOf<BossSuperChickA>(game.server())) {
                    sawBoss = true;
                    bossId = b->objectUID;
                }
                THEROLE = game.server();
                PlayerInfo* player = game.playerOf(0, game.server());
                for (auto l : {GameController::LAYER_ENEMIES, GameController::LAYER_ENEMIESB})
                    for (BasicLink* e = gc->layer(l)->firstChild; e; e = e->next)
                        if (auto* enemy = dynamic_cast<Enemy*>(static_cast<QelBase*>(e));
                            enemy && enemy->bEssential && !enemy->isDead() && !enemy->bDormant && !enemy->bMarkedForDeletion)
                            enemy->die(player ? player->ship.get() : nullptr);
                THEROLE = nullptr;
            }
            return gc->wave == 10 && gc->state == GameController::STATE_PLAYING;
        },
        400.0)) << "wave " << gc->wave << " in controller state " << gc->state;
    EXPECT_TRUE(sawBoss);
    EXPECT_EQ(game.server()->findObject(bossId), nullptr) << "the boss died";
    EXPECT_TRUE(travelled);
    EXPECT_TRUE(profile.hasSavegame(1)) << "the planet's save";
    EXPECT_EQ(gc->planet, 1);
    ASSERT_NE(gc->currentWave.get(), nullptr);
    EXPECT_EQ(game.controller(game.client())->wave, 10);
}

}  // namespace superchickwavetest
