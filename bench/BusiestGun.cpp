// The circle field and the busiest-gun search of the battle and wave benchmarks.
#include "BusiestGun.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "BattleSupport.h"
#include "ContextBlender.h"
#include "GameController.h"
#include "GameHarness.h"
#include "NetConnection.h"
#include "NetStats.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"

using namespace gametest;
using namespace battletest;

namespace benchguns {

const char* const kGunNames[kGunCount] = {"ion gun",    "neutron gun", "laser gun",   "Gatling gun", "lightning gun",
                                          "plasma gun", "fork gun",    "machine gun", "swarm gun",   "crazy gun"};

namespace {

// Long enough for every gun's rate to settle (the slowest fire a few times a second), short
// enough that all eight take a few seconds of wall clock.
constexpr double kSearchWarmUp = 1.0;
constexpr double kSearchMeasured = 3.0;

int64_t bytesSent(GameServer* server) {
    return server->connection->total.bytesSent + server->connection->getStats()->bytesSent;
}

}  // namespace

bool fireIntoCircles(int32_t gun, int32_t level, double warmUp, double measured, bool circlesAlone,
                     FieldFigures& out) {
    // Without it the game's own first wave comes, ends, and the next one clears the circles away.
    std::unique_ptr<PlainWaves> quiet;
    if (circlesAlone) quiet = std::make_unique<PlainWaves>(PlainWaves::NEVER_END);
    // Four players play a network game: a solo game has one player.
    GameHarness game(kPlayers, GameHarness::UDP, NetRole::GAME_LAN);
    if (!game.everyoneIn()) {
        std::fprintf(stderr, "the players did not all join\n");
        return false;
    }
    registerBattleResources();
    // Shots that leave the view end there, as they do on a screen.
    theEngine->currentContext = game.controller(game.server())->playfield;
    TestRig* rig = TestRig::create(game.server());
    game.run(8);
    THEROLE = game.server();
    for (int32_t row = 0; row < 10; ++row)
        for (int32_t column = 0; column < 10; ++column)
            rig->makeTarget(Vector(-400.0f + 100.0f * column, 150.0f + 40.0f * row, 0.0f), 16.0f);
    THEROLE = nullptr;
    game.runUntil([&] {
        for (int32_t i = 0; i < kPlayers; ++i) {
            PlayerInfo* p = game.playerOf(i, game.server());
            if (!p || !p->ship || p->ship->state != PlayerObject::STATE_FLYING) return false;
        }
        return true;
    }, 10.0);
    // One gun per player, each held by the rig (the ship's own gun comes with the ship).
    std::vector<TestRig*> rigs;
    for (int32_t i = 0; i < kPlayers; ++i) {
        TestRig* r = TestRig::create(game.server());
        game.run(2);
        THEROLE = game.server();
        r->installWeapon(game.playerOf(i, game.server()), gun, level);
        THEROLE = nullptr;
        rigs.push_back(r);
    }
    for (int32_t i = 0; i < kPlayers; ++i) {
        HeldInput in;
        in.fire = true;
        in.target = Vector(-300.0f + 200.0f * i, -200.0f, 0.0f);
        game.holdInput(i, in);
    }
    game.runFor(warmUp);
    GameController* gc = game.controller(game.server());
    const double cpuBefore = game.serverCpuSeconds;
    const int64_t bytesBefore = bytesSent(game.server());
    const double timeBefore = game.gameTime;
    const int32_t idsBefore = game.server()->nextObjectUID;
    while (game.gameTime - timeBefore < measured) {
        game.frame();
        ++out.frames;
        if (game.server()->objectMap.size() > out.mostObjects) out.mostObjects = game.server()->objectMap.size();
    }
    out.seconds = game.gameTime - timeBefore;
    out.serverCpu = (game.serverCpuSeconds - cpuBefore) / out.frames;
    out.bytesPerClient = static_cast<double>(bytesSent(game.server()) - bytesBefore) / kPlayers / out.seconds;
    out.shotsFired = gc->waveStats.shotsFired;
    out.hits = gc->waveStats.shotsImpacted;
    // Every registration takes the next id.
    out.registered = game.server()->nextObjectUID - idsBefore;
    theEngine->currentContext = nullptr;
    return true;
}

Busiest findBusiestNewGun(int32_t level, bool printEach) {
    Busiest best;
    for (const int32_t gun : kNewGuns) {
        FieldFigures f;
        if (!fireIntoCircles(gun, level, kSearchWarmUp, kSearchMeasured, true, f)) continue;
        const double perSecond = f.registered / f.seconds;
        if (printEach)
            std::printf("  %-14s level %d: %6.0f objects/s registered on the server (%d in %.1f s)\n", kGunNames[gun],
                        level, perSecond, f.registered, f.seconds);
        if (best.gun < 0 || perSecond > best.objectsPerSecond) best = {gun, perSecond};
    }
    std::fflush(stdout);
    return best;
}

}  // namespace benchguns
