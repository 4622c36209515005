// A classic wave under load: four players hold the machine gun's fire at power level 10 against
// the busiest classic wave (or the wave index given as the first argument), in one process over
// loopback UDP. The wave runs once headless and then, when DISPLAY is set, once more with the
// first client's view drawn in a window (run it with xvfb-run -a). Prints the server's CPU time
// per frame, the client's simulation and drawing time per frame, the bytes per second sent to
// each client, and the process's peak memory.
// Not a test: run it by hand from the bin folder (it reads the data archive there).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ContextBlender.h"
#include "Enemy.h"
#include "GameController.h"
#include "GameHarness.h"
#include "NetConnection.h"
#include "NetStats.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelNetwork.h"
#include "Wave.h"
#include "WavesSupport.h"
#include "WindowedEngine.h"

using namespace gametest;

namespace {

// 2x2C: 64 chickens and 64 chicks, the most members of the classic waves.
constexpr int32_t kBusiestClassic = 82;
constexpr int32_t kPlayers = 4;
constexpr int32_t kMachineGun = 7;
constexpr int32_t kLevel = 10;
constexpr double kWarmUp = 1.0;
constexpr double kHeadless = 20.0;
constexpr double kDrawn = 10.0;

struct Figures {
    int32_t frames = 0;
    double seconds = 0.0;
    double serverCpu = 0.0;    // per frame
    double clientCpu = 0.0;    // per frame, one client
    double drawing = 0.0;      // per frame, wall clock, the first client's view
    double bytesPerClient = 0.0;
    int32_t enemiesLeft = 0;
    double waveOverAfter = -1.0;
    int32_t shotsFired = 0;
    int32_t hits = 0;
    double drawnPerFrame = 0.0;   // renderables drawn in the first client's view
};

int64_t bytesSent(GameServer* server) {
    return server->connection->total.bytesSent + server->connection->getStats()->bytesSent;
}

int32_t liveEnemies(GameHarness& game) {
    int32_t n = 0;
    for (auto& e : game.server()->objectMap)
        if (Enemy* enemy = dynamic_cast<Enemy*>(e.second))
            if (enemy->bStatistics && !enemy->isDead() && !enemy->bMarkedForDeletion) ++n;
    return n;
}

// Draws the first client's view of the game the way a frame of the game does.
double drawClient(GameHarness& game, QelGraphics* g, int64_t& drawn) {
    const auto start = std::chrono::steady_clock::now();
    theEngine->statRenderablesDrawn = 0;
    THEROLE = game.client(0);
    g->setInitialFrameRenderState();
    if (GameController* gc = game.controller(game.client(0))) gc->renderFrame();
    g->present();
    THEROLE = nullptr;
    drawn += theEngine->statRenderablesDrawn;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool runWave(int32_t index, double measured, QelGraphics* g, Figures& out) {
    // Four players play a network game: a solo game has one player.
    GameHarness game(kPlayers, GameHarness::UDP, NetRole::GAME_LAN);
    if (!game.everyoneIn()) {
        std::fprintf(stderr, "the players did not all join\n");
        return false;
    }
    BlankArt blanks;
    // Shots that leave the view end there, as they do on a screen.
    theEngine->currentContext = game.controller(game.server())->playfield;
    GameController* gc = game.controller(game.server());
    game.startWave(index);
    const bool playing = game.runUntil(
        [&] {
            if (gc->wave != index || gc->state != GameController::STATE_PLAYING) return false;
            for (int32_t i = 0; i < kPlayers; ++i) {
                PlayerInfo* p = game.playerOf(i, game.server());
                if (!p || !p->ship || p->ship->state != PlayerObject::STATE_FLYING) return false;
            }
            return true;
        },
        15.0);
    if (!playing) {
        std::fprintf(stderr, "wave %d did not start with every ship flying\n", index);
        theEngine->currentContext = nullptr;
        return false;
    }
    THEROLE = game.server();
    for (int32_t i = 0; i < kPlayers; ++i) game.playerOf(i, game.server())->ship->installWeapon(kMachineGun, kLevel);
    THEROLE = nullptr;
    for (int32_t i = 0; i < kPlayers; ++i) {
        HeldInput in;
        in.fire = true;
        in.target = Vector(-300.0f + 200.0f * i, -200.0f, 0.0f);
        game.holdInput(i, in);
    }
    game.runFor(kWarmUp);
    const double serverBefore = game.serverCpuSeconds, clientBefore = game.clientCpuSeconds;
    const int64_t bytesBefore = bytesSent(game.server());
    const double timeBefore = game.gameTime;
    double drawing = 0.0;
    int64_t drawn = 0;
    const int32_t shotsBefore = gc->waveStats.shotsFired, hitsBefore = gc->waveStats.shotsImpacted;
    while (game.gameTime - timeBefore < measured) {
        game.frame();
        if (g) drawing += drawClient(game, g, drawn);
        ++out.frames;
        if (out.waveOverAfter < 0.0 && (gc->wave != index || gc->state != GameController::STATE_PLAYING))
            out.waveOverAfter = game.gameTime - timeBefore;
    }
    out.seconds = game.gameTime - timeBefore;
    out.serverCpu = (game.serverCpuSeconds - serverBefore) / out.frames;
    out.clientCpu = (game.clientCpuSeconds - clientBefore) / out.frames / kPlayers;
    out.drawing = drawing / out.frames;
    out.bytesPerClient = static_cast<double>(bytesSent(game.server()) - bytesBefore) / kPlayers / out.seconds;
    out.enemiesLeft = liveEnemies(game);
    out.shotsFired = gc->waveStats.shotsFired - shotsBefore;
    out.hits = gc->waveStats.shotsImpacted - hitsBefore;
    out.drawnPerFrame = static_cast<double>(drawn) / out.frames;
    theEngine->currentContext = nullptr;
    return true;
}

void print(const char* title, const Figures& f, bool drawn) {
    std::printf("%s: %.1f s of game time (%d frames of 1/64 s)\n", title, f.seconds, f.frames);
    std::printf("  server CPU per frame:                 %.3f ms\n", f.serverCpu * 1000.0);
    if (drawn)
        std::printf("  client simulation + drawing per frame: %.3f ms (simulation %.3f ms, drawing %.3f ms wall clock)\n",
                    (f.clientCpu + f.drawing) * 1000.0, f.clientCpu * 1000.0, f.drawing * 1000.0);
    else
        std::printf("  client simulation per frame:          %.3f ms (nothing drawn)\n", f.clientCpu * 1000.0);
    if (drawn) std::printf("  renderables drawn per frame:          %.0f\n", f.drawnPerFrame);
    std::printf("  bytes per second to each client:      %.0f\n", f.bytesPerClient);
    std::printf("  shots fired %d, hits %d\n", f.shotsFired, f.hits);
    if (f.waveOverAfter >= 0.0) std::printf("  the wave was over after %.1f s\n", f.waveOverAfter);
    else std::printf("  counted enemies still alive at the end: %d\n", f.enemiesLeft);
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t index = argc > 1 ? std::atoi(argv[1]) : kBusiestClassic;
    if (index < 0 || index > 119) {
        std::fprintf(stderr, "usage: %s [wave index 0..119, default %d]\n", argv[0], kBusiestClassic);
        return 2;
    }
    std::printf("wave %d, %d players, machine gun level %d\n", index, kPlayers, kLevel);
    Figures headless;
    if (!runWave(index, kHeadless, nullptr, headless)) return 1;
    print("headless", headless, false);
    if (std::getenv("DISPLAY")) {
        auto display = std::make_unique<qeltest::WindowedEngine>();
        QelGraphics* g = display->g();
        if (!g || !g->gl.isLoaded()) {
            std::fprintf(stderr, "no OpenGL on this display\n");
            return 1;
        }
        Figures drawn;
        if (!runWave(index, kDrawn, g, drawn)) return 1;
        print("drawn (800 x 480 window)", drawn, true);
    } else {
        std::printf("drawn: skipped (DISPLAY is not set; run it with xvfb-run -a)\n");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory (ru_maxrss): %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
