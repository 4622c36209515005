// The battle under load: four players hold the machine gun's fire at power level 10 into a field
// of 100 enemy circles for a stretch of game time, in one process over loopback UDP. Prints the
// server's CPU time per frame (its ticks only) and the bytes per second it sends to each client.
// Not a test: run it by hand from the bin folder (it reads the data archive there).
#include <cstdio>
#include <ctime>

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

namespace {

constexpr int32_t kPlayers = 4;
constexpr int32_t kLevel = 10;
constexpr double kWarmUp = 2.0;
constexpr double kMeasured = 20.0;

int64_t bytesSent(GameServer* server) {
    return server->connection->total.bytesSent + server->connection->getStats()->bytesSent;
}

}  // namespace

int main() {
    // Four players play a network game: a solo game has one player.
    GameHarness game(kPlayers, GameHarness::UDP, NetRole::GAME_LAN);
    if (!game.everyoneIn()) {
        std::fprintf(stderr, "the players did not all join\n");
        return 1;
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
        r->installWeapon(game.playerOf(i, game.server()), 7, kLevel);
        THEROLE = nullptr;
        rigs.push_back(r);
    }
    for (int32_t i = 0; i < kPlayers; ++i) {
        HeldInput in;
        in.fire = true;
        in.target = Vector(-300.0f + 200.0f * i, -200.0f, 0.0f);
        game.holdInput(i, in);
    }
    game.runFor(kWarmUp);
    const double cpuBefore = game.serverCpuSeconds;
    const int64_t bytesBefore = bytesSent(game.server());
    const double timeBefore = game.gameTime;
    int32_t frames = 0;
    size_t mostObjects = 0;
    while (game.gameTime - timeBefore < kMeasured) {
        game.frame();
        ++frames;
        if (game.server()->objectMap.size() > mostObjects) mostObjects = game.server()->objectMap.size();
    }
    const double cpu = game.serverCpuSeconds - cpuBefore;
    const double seconds = game.gameTime - timeBefore;
    const int64_t bytes = bytesSent(game.server()) - bytesBefore;
    GameController* gc = game.controller(game.server());
    std::printf("players %d, machine gun level %d, enemy circles 100, %.1f s of game time (%d frames of 1/64 s)\n",
                kPlayers, kLevel, seconds, frames);
    std::printf("server CPU per frame: %.3f ms\n", cpu / frames * 1000.0);
    std::printf("bytes per second to each client: %.0f\n", static_cast<double>(bytes) / kPlayers / seconds);
    std::printf("shots fired %d, hits %d, most objects on the server %zu\n", gc->waveStats.shotsFired,
                gc->waveStats.shotsImpacted, mostObjects);
    theEngine->currentContext = nullptr;
    return 0;
}
