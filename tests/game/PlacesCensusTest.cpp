// Every wave of the game on both peers of a one-player game: a player steers along the bottom and
// fires for ten seconds, then shoots the wave down; each second every object that server and client
// both hold lies in the same place on both, to a hundredth of a unit. One case per planet, so that
// the twelve run side by side.
#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Barrier.h"
#include "BulletOutlet.h"
#include "Enemy.h"
#include "EnemyGroup.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ShipAttachment.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace placescensus {

using namespace gametest;

// Both peers compute every place from the same numbers in the same order: what is left may only
// be the last bits of a float.
constexpr float kSamePlace = 0.01f;
constexpr int32_t kFiringSeconds = 10;
constexpr int32_t kMostShootingSeconds = 90;

// Placed by each peer on its own, by design: a client flies its own ship ahead of the server (and
// with it what the ship carries and the outlets its guns fire from).
bool placedByEachPeer(const RuntimeClass* cls) {
    return cls->isKindOf(PlayerObject::staticClass()) || cls->isKindOf(ShipAttachment::staticClass()) ||
           cls->isKindOf(BulletOutlet::staticClass());
}

Placements shared(NetRole* peer) {
    Placements out;
    for (const Placed& p : placements(peer))
        if (!placedByEachPeer(p.cls)) out.push_back(p);
    return out;
}

// The player sweeps the bottom, left in even seconds and right in odd ones, fire held.
void steerAndFire(GameHarness& game, int32_t second) {
    HeldInput sweep;
    sweep.target = Vector(second % 2 ? 300.0f : -300.0f, -200.0f, 0.0f);
    sweep.fire = true;
    game.holdInput(0, sweep);
}

// Every essential enemy in play dies by the player's ship, and every barrier block (so that waves
// which would keep their blocks end).
void shootDown(GameHarness& game) {
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    std::vector<Enemy*> victims;
    for (auto& e : game.server()->objectMap) {
        Enemy* enemy = dynamic_cast<Enemy*>(e.second);
        if (!enemy || dynamic_cast<EnemyGroup*>(enemy) || enemy->bDormant || enemy->isDead() || enemy->bMarkedForDeletion)
            continue;
        if (!(enemy->bEssential && enemy->bStatistics) && !dynamic_cast<Barrier*>(enemy)) continue;
        victims.push_back(enemy);
    }
    THEROLE = game.server();
    for (Enemy* v : victims)
        if (!v->isDead() && !v->bMarkedForDeletion) v->die(ship);
    THEROLE = nullptr;
}

bool playing(GameHarness& game) {
    const int32_t s = game.controller(game.server())->state;
    return s == GameController::STATE_STARTWAVE || s == GameController::STATE_PLAYING;
}

// The wave in a fresh game: "" when the peers held every shared object in the same place each
// second and the wave ended, else what went wrong.
std::string playedInPlace(int32_t index, int32_t& compared, uint32_t seed) {
    randomSeed = seed;   // the server's own draws (gaps, drops) the same every run too
    GameHarness game(1);
    if (!game.everyoneIn()) return "the player never joined";
    THEROLE = game.server();
    game.root(game.server())->sendSeedRandom(static_cast<uint32_t>(1000 + index));   // the same game every run
    THEROLE = nullptr;
    game.run(1);
    steerAndFire(game, 0);
    if (!playWave(game, index, 20.0)) return "never played";
    compared = 0;
    for (int32_t second = 0; second < kFiringSeconds + kMostShootingSeconds; ++second) {
        steerAndFire(game, second);
        if (second >= kFiringSeconds) shootDown(game);
        game.runFor(1.0);
        const Placements onServer = shared(game.server());
        compared += static_cast<int32_t>(onServer.size());
        const std::string apart = farthestApart(onServer, placements(game.client()), kSamePlace);
        if (!apart.empty()) return apart + " after " + std::to_string(second + 1) + " s";
        if (second >= kFiringSeconds && !playing(game)) return "";
    }
    return "never ended";
}

void expectPlanetInPlace(int32_t planet) {
    WaveArt art;
    for (int32_t index = 10 * planet; index < 10 * planet + 10; ++index) {
        int32_t compared = 0;
        EXPECT_EQ(playedInPlace(index, compared, 0x5eed0000u + static_cast<uint32_t>(index)), "") << "wave " << index;
        EXPECT_GT(compared, 0) << "wave " << index;
    }
}

// Timers sum the frame deltas and compare with a bound; a peer that starts one a frame later
// reaches the bound on another frame if the deltas are not exact. Whatever wall time the engine's
// start left on its frame clock (it varies with the machine's load), every frame of a game is one
// exact step and the frame clock reads the game clock.
TEST(PlacesCensus, EveryFrameIsOneExactStepWhereverTheEngineClockStood) {
    gametest::WaveArt art;
    for (double start : {0.0, 0.0137, 0.0291234567, 7.3}) {
        theEngine->frameTimer.tickTime = theEngine->frameTimer.previousTickTime = start;
        GameHarness game(1);
        int32_t inexact = 0;
        for (int32_t frame = 0; frame < 640; ++frame) {
            game.frame();
            if (theEngine->getFrameDelta() != GameHarness::kStep || theEngine->getFrameTime() != game.gameTime) ++inexact;
        }
        EXPECT_EQ(inexact, 0) << "engine clock at " << start;
    }
}

#define PLACES_CENSUS_PLANET(n) \
    TEST(PlacesCensus, EveryObjectInTheSamePlaceOnBothPeersInEachWaveOfPlanet##n) { placescensus::expectPlanetInPlace(n); }
PLACES_CENSUS_PLANET(0)
PLACES_CENSUS_PLANET(1)
PLACES_CENSUS_PLANET(2)
PLACES_CENSUS_PLANET(3)
PLACES_CENSUS_PLANET(4)
PLACES_CENSUS_PLANET(5)
PLACES_CENSUS_PLANET(6)
PLACES_CENSUS_PLANET(7)
PLACES_CENSUS_PLANET(8)
PLACES_CENSUS_PLANET(9)
PLACES_CENSUS_PLANET(10)
PLACES_CENSUS_PLANET(11)
#undef PLACES_CENSUS_PLANET

}  // namespace placescensus
