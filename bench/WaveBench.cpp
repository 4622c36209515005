// Waves under load: four players hold fire with one gun at one power level (the machine gun at
// level 10 unless told otherwise), in one process over loopback UDP.
//
// One wave (the busiest classic wave, the busiest formation wave with --formation, the rolling
// ball with --rolling-ball, or the index given): it runs once headless and then, when DISPLAY is set, once more with the first client's
// view drawn in a window (run it with xvfb-run -a). Prints the server's CPU time per frame, the
// client's simulation and drawing time per frame, the bytes per second sent to each client, and
// the process's peak memory.
//
// Then, unless a gun or level was chosen, the same for the busiest of the new guns at level 20: the
// one whose objects the server registers most often per second among the battle bench's circles
// (the search prints each gun's rate). `--busiest` runs that gun alone.
//
// A range of waves (--all, --waves A-B): each wave in a fresh game, drawn when DISPLAY is set, and
// one table with a row per wave, then the slowest five. A wave's row covers its play from the
// moment every ship flies until the time is up or the wave ends, whichever comes first. With
// `--busiest` the table's gun is the busiest new gun, at level 20 unless a level is given.
// Not a test: run it by hand from the bin folder (it reads the data archive there).
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BusiestGun.h"
#include "CollectibleGift.h"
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
#include "RuntimeClass.h"
#include "Wave.h"
#include "WaveTable.h"
#include "WavesSupport.h"
#include "WindowedEngine.h"

using namespace gametest;
using benchguns::kGunCount;
using benchguns::kGunNames;
using benchguns::kMachineGun;
using benchguns::kPlayers;

namespace {

// 2x2C: 64 chickens and 64 chicks, the most members of the classic waves.
constexpr int32_t kBusiestClassic = 82;
// Chicks and chickens 2: 195 enemies on a zoomed-out playfield, the busiest formation wave.
constexpr int32_t kBusiestFormation = 105;
// The rolling ball: 107 enemies flying in one by one and settling on four spinning rings, two of
// which are refilled as they are shot down.
constexpr int32_t kRollingBall = 86;
constexpr int32_t kLevel = 10;
constexpr int32_t kBusiestLevel = 20;
constexpr double kWarmUp = 1.0;
constexpr double kHeadless = 20.0;
constexpr double kDrawn = 10.0;
// Per wave of a range: 120 waves stay within a few minutes headless.
constexpr double kPerWave = 10.0;
// A wave's preparation takes about 3 s; ships still waiting after this never fly.
constexpr double kStartLimit = 15.0;

struct Options {
    bool range = false;
    int32_t first = kBusiestClassic, last = kBusiestClassic;
    int32_t gun = kMachineGun;
    int32_t level = kLevel;
    bool gunGiven = false, levelGiven = false;
    bool busiest = false;   // the busiest new gun only
    double seconds = -1.0;   // measured seconds; negative: the mode's default
    int32_t hq2x = 1;   // the art scale: 2 loads the double-resolution twins of the archives
};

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
    int32_t regunned = 0;         // times a ship got the chosen gun back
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

int32_t shipsFlying(GameHarness& game) {
    int32_t n = 0;
    for (int32_t i = 0; i < kPlayers; ++i) {
        PlayerInfo* p = game.playerOf(i, game.server());
        if (p && p->ship && p->ship->state == PlayerObject::STATE_FLYING) ++n;
    }
    return n;
}

bool everyShipFlying(GameHarness& game) { return shipsFlying(game) == kPlayers; }

int32_t livesLeft(GameHarness& game) {
    int32_t n = 0;
    for (int32_t i = 0; i < kPlayers; ++i)
        if (PlayerInfo* p = game.playerOf(i, game.server())) n += p->lives;
    return n;
}

// Catch-up power-ups that arrive late and crashes change a ship's gun: every flying ship gets the
// chosen one back. How many ships needed it.
int32_t keepGun(GameHarness& game, int32_t gun, int32_t level) {
    int32_t n = 0;
    THEROLE = game.server();
    for (int32_t i = 0; i < kPlayers; ++i) {
        PlayerInfo* p = game.playerOf(i, game.server());
        PlayerObject* ship = p ? p->ship.get() : nullptr;
        if (!ship || ship->state != PlayerObject::STATE_FLYING) continue;
        if (ship->getWeaponType() == gun && ship->getWeaponLevel() == level) continue;
        ship->installWeapon(gun, level);
        ++n;
    }
    THEROLE = nullptr;
    return n;
}

// Every player gets the gun at the level and holds fire, each aiming at a column of its own.
void holdFire(GameHarness& game, int32_t gun, int32_t level) {
    keepGun(game, gun, level);
    for (int32_t i = 0; i < kPlayers; ++i) {
        HeldInput in;
        in.fire = true;
        in.target = Vector(-300.0f + 200.0f * i, -200.0f, 0.0f);
        game.holdInput(i, in);
    }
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

bool runWave(int32_t index, const Options& options, double measured, QelGraphics* g, Figures& out) {
    // The art scale is set before the game loads the archive's art (an engine of our own when no
    // window brought one).
    std::unique_ptr<qeltest::BareEngine> engine;
    if (!theEngine) engine = std::make_unique<qeltest::BareEngine>();
    theEngine->hq2x = options.hq2x;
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
        [&] { return gc->wave == index && gc->state == GameController::STATE_PLAYING && everyShipFlying(game); },
        kStartLimit);
    if (!playing) {
        std::fprintf(stderr, "wave %d did not start with every ship flying\n", index);
        theEngine->currentContext = nullptr;
        return false;
    }
    holdFire(game, options.gun, options.level);
    int32_t regunned = 0;
    for (const double end = game.gameTime + kWarmUp - GameHarness::kStep / 2; game.gameTime < end;) {
        game.frame();
        regunned += keepGun(game, options.gun, options.level);
    }
    const double serverBefore = game.serverCpuSeconds, clientBefore = game.clientCpuSeconds;
    const int64_t bytesBefore = bytesSent(game.server());
    const double timeBefore = game.gameTime;
    double drawing = 0.0;
    int64_t drawn = 0;
    const int32_t shotsBefore = gc->waveStats.shotsFired, hitsBefore = gc->waveStats.shotsImpacted;
    while (game.gameTime - timeBefore < measured) {
        game.frame();
        regunned += keepGun(game, options.gun, options.level);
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
    out.regunned = regunned;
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
    std::printf("  shots fired %d, hits %d; the chosen gun given back %d times\n", f.shotsFired, f.hits, f.regunned);
    if (f.waveOverAfter >= 0.0) std::printf("  the wave was over after %.1f s\n", f.waveOverAfter);
    else std::printf("  counted enemies still alive at the end: %d\n", f.enemiesLeft);
}

// ---- memory ----

// Writing 5 to clear_refs sets the peak resident size back to the current one (Linux), so each
// wave's peak is its own. False where that is not allowed: the peak is then the process's.
bool resetPeakMemory() {
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return false;
    const bool written = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && written;
}

// A "VmHWM:"-like line of /proc/self/status in MB, or -1.
double statusMegabytes(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1.0;
    char line[256];
    double mb = -1.0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0) {
            mb = std::atof(line + n) / 1024.0;
            break;
        }
    std::fclose(f);
    return mb;
}

double maxRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// ---- a range of waves ----

enum class Outcome { RUNNING, ENDED, GAME_OVER, NOT_STARTED, NOT_JOINED };

struct Row {
    int32_t index = 0;
    std::string waveClass;
    int32_t variant = 0;
    Outcome outcome = Outcome::RUNNING;
    int32_t frames = 0;           // measured frames
    double serverMs = 0.0;        // per frame
    double clientMs = 0.0;        // one client, simulation + drawing, per frame
    double drawingMs = 0.0;       // the drawing part, wall clock
    double bytesPerClient = 0.0;
    int32_t serverObjects = 0;    // most objects the server held at once
    int32_t clientObjects = 0;    // most objects in the first client's scene at once
    double peakMb = -1.0;
    double residentAfterMb = -1.0;   // once the game is gone
    double endedAfter = -1.0;     // game seconds from the start of play
    int32_t enemiesLeft = 0;
    int32_t livesLost = 0;
    int32_t stateAtLimit = 0;     // the controller's state when the ships never all flew
    int32_t flyingAtLimit = 0;    // and how many flew
    int32_t regunned = 0;         // times a ship got the chosen gun back
};

int32_t countTree(BasicLink* node) {
    int32_t n = 0;
    for (BasicLink* link = node->firstChild; link; link = link->next)
        if (link->isActive()) n += 1 + countTree(link);
    return n;
}

// Every object in the peer's playfield layers, its own effects included.
int32_t sceneObjects(GameHarness& game, NetRole* peer) {
    GameController* gc = game.controller(peer);
    if (!gc) return 0;
    int32_t n = 0;
    for (int32_t l = 0; l < GameController::NUMLAYERS; ++l)
        if (QelBase* layer = gc->layer(static_cast<GameController::Layer>(l))) n += countTree(layer);
    return n;
}

bool gameOver(int32_t state) {
    return state == GameController::STATE_GAMEOVER || state == GameController::STATE_GAMEOVERMESSAGE ||
           state == GameController::STATE_GAMEOVERRING;
}

void measureRow(const Options& options, double measured, QelGraphics* g, Row& row) {
    GameHarness game(kPlayers, GameHarness::UDP, NetRole::GAME_LAN);
    if (!game.everyoneIn()) {
        row.outcome = Outcome::NOT_JOINED;
        return;
    }
    BlankArt blanks;
    GameController* gc = game.controller(game.server());
    theEngine->currentContext = gc->playfield;
    const int32_t index = row.index;
    double drawing = 0.0;
    int64_t drawn = 0;
    double playStart = -1.0;
    bool named = false;
    bool armed = false;
    auto step = [&] {
        game.frame();
        if (armed) row.regunned += keepGun(game, options.gun, options.level);
        if (g) drawing += drawClient(game, g, drawn);
        row.serverObjects = std::max(row.serverObjects, game.server()->getObjectCount());
        row.clientObjects = std::max(row.clientObjects, sceneObjects(game, game.client(0)));
        if (playStart < 0.0 && gc->wave == index && gc->state == GameController::STATE_PLAYING) playStart = game.gameTime;
        // The registry names classes by code; the wave itself knows its C++ name.
        if (Wave* w = gc->currentWave.get(); w && gc->wave == index && !named) {
            row.waveClass = wideToUtf8(w->typeName());
            named = true;
        }
        // The wave index moves on as the wave ends; a lost game leaves it where it was.
        if (row.outcome == Outcome::RUNNING && (gc->wave != index || gameOver(gc->state))) {
            row.outcome = gc->wave != index ? Outcome::ENDED : Outcome::GAME_OVER;
            row.endedAfter = playStart < 0.0 ? 0.0 : game.gameTime - playStart;
        }
    };
    // Play counts once a frame has run since the wave was set.
    auto ready = [&] { return playStart >= 0.0 && gc->state == GameController::STATE_PLAYING && everyShipFlying(game); };
    game.startWave(index);
    const int32_t livesBefore = livesLeft(game);
    const double startBy = game.gameTime + kStartLimit;
    while (row.outcome == Outcome::RUNNING && !ready() && game.gameTime < startBy) step();
    if (row.outcome == Outcome::RUNNING && !ready()) {
        row.outcome = Outcome::NOT_STARTED;
        row.stateAtLimit = gc->state;
        row.flyingAtLimit = shipsFlying(game);
    }
    if (row.outcome == Outcome::RUNNING) {
        holdFire(game, options.gun, options.level);
        armed = true;
        const double warmEnd = game.gameTime + kWarmUp - GameHarness::kStep / 2;
        while (row.outcome == Outcome::RUNNING && game.gameTime < warmEnd) step();
    }
    const double serverBefore = game.serverCpuSeconds, clientBefore = game.clientCpuSeconds;
    const int64_t bytesBefore = bytesSent(game.server());
    const double timeBefore = game.gameTime;
    drawing = 0.0;
    while (row.outcome == Outcome::RUNNING && game.gameTime - timeBefore < measured - GameHarness::kStep / 2) {
        step();
        ++row.frames;
    }
    if (row.frames > 0) {
        const double seconds = game.gameTime - timeBefore;
        row.serverMs = (game.serverCpuSeconds - serverBefore) / row.frames * 1000.0;
        row.drawingMs = drawing / row.frames * 1000.0;
        row.clientMs = (game.clientCpuSeconds - clientBefore) / row.frames / kPlayers * 1000.0 + row.drawingMs;
        row.bytesPerClient = static_cast<double>(bytesSent(game.server()) - bytesBefore) / kPlayers / seconds;
    }
    row.enemiesLeft = liveEnemies(game);
    row.livesLost = livesBefore - livesLeft(game);
    theEngine->currentContext = nullptr;
}

std::string waveClassOf(int32_t index, int32_t& variant) {
    const WaveTable::Entry* entry = WaveTable::lookup(index);
    if (!entry) return "?";
    variant = entry->variant;
    return wideToUtf8(entry->waveClass()->name);
}

// The header and the rows keep these widths: other notes quote rows of the table.
void printHeader(bool drawnView) {
    std::printf("%4s  %-24s %3s %9s %9s %9s %11s %8s %8s %8s %8s  %s\n", "wave", "wave class", "var", "server",
                "client", "drawing", "bytes/s", "server", "client", "peak", "after", "wave ended");
    std::printf("%4s  %-24s %3s %9s %9s %9s %11s %8s %8s %8s %8s  %s\n", "", "", "", "ms/frame", "ms/frame",
                drawnView ? "ms/frame" : "-", "per client", "obj max", "obj max", "MB", "MB", "(s of play)");
}

const char* stateName(int32_t state) {
    static const char* const kNames[] = {"start", "planet intro", "tips", "chapter title", "preparing the wave",
                                         "starting the wave", "playing", "wave over", "saving", "minor win", "travel",
                                         "travel ring", "game over", "game over message", "victory",
                                         "victory cutscene", "game over ring", "end"};
    const int32_t i = state - GameController::STATE_START;
    return i >= 0 && i < static_cast<int32_t>(sizeof kNames / sizeof kNames[0]) ? kNames[i] : "unknown state";
}

std::string outcomeText(const Row& r) {
    char text[128];
    switch (r.outcome) {
    case Outcome::RUNNING:
        std::snprintf(text, sizeof text, "no, %d %s left", r.enemiesLeft, r.enemiesLeft == 1 ? "enemy" : "enemies");
        break;
    case Outcome::ENDED:
        if (r.endedAfter < 0.5) std::snprintf(text, sizeof text, "at once (%.1f s)", r.endedAfter);
        else std::snprintf(text, sizeof text, "after %.1f s", r.endedAfter);
        break;
    case Outcome::GAME_OVER:
        std::snprintf(text, sizeof text, "game over after %.1f s", r.endedAfter);
        break;
    case Outcome::NOT_STARTED:
        std::snprintf(text, sizeof text, "did not start in %.0f s: %s, %d of %d ships flying", kStartLimit,
                      stateName(r.stateAtLimit), r.flyingAtLimit, kPlayers);
        break;
    case Outcome::NOT_JOINED:
        std::snprintf(text, sizeof text, "did not start: the players did not all join");
        break;
    }
    std::string out = text;
    if (r.livesLost > 0) out += ", " + std::to_string(r.livesLost) + (r.livesLost == 1 ? " life lost" : " lives lost");
    if (r.regunned > 0) out += ", gun given back " + std::to_string(r.regunned) + "x";
    return out;
}

void printRow(const Row& r) {
    auto ms = [](char* buffer, size_t n, bool have, double v) {
        if (have) std::snprintf(buffer, n, "%9.3f", v);
        else std::snprintf(buffer, n, "%9s", "-");
    };
    char server[32], client[32], drawing[32], bytes[32];
    const bool measured = r.frames > 0;
    ms(server, sizeof server, measured, r.serverMs);
    ms(client, sizeof client, measured, r.clientMs);
    ms(drawing, sizeof drawing, measured && r.drawingMs > 0.0, r.drawingMs);
    if (measured) std::snprintf(bytes, sizeof bytes, "%11.0f", r.bytesPerClient);
    else std::snprintf(bytes, sizeof bytes, "%11s", "-");
    std::printf("%4d  %-24s %3d %s %s %s %s %8d %8d %8.1f %8.1f  %s\n", r.index, r.waveClass.c_str(), r.variant, server,
                client, drawing, bytes, r.serverObjects, r.clientObjects, r.peakMb, r.residentAfterMb,
                outcomeText(r).c_str());
    std::fflush(stdout);
}

void printSlowest(const char* what, std::vector<Row> rows, double Row::*figure) {
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row& r) { return r.frames == 0; }), rows.end());
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return a.*figure > b.*figure; });
    std::printf("slowest five by %s:", what);
    for (size_t i = 0; i < rows.size() && i < 5; ++i)
        std::printf("%s %d %s %.3f ms", i ? "," : "", rows[i].index, rows[i].waveClass.c_str(), rows[i].*figure);
    std::printf("%s\n", rows.empty() ? " none measured" : "");
}

int runRange(const Options& options) {
    const double measured = options.seconds > 0.0 ? options.seconds : kPerWave;
    // One engine for the whole range, as a window needs: every wave's game is fresh, but what the
    // test support keeps for an engine's life is kept once, not once per wave.
    std::unique_ptr<qeltest::WindowedEngine> display;
    std::unique_ptr<qeltest::BareEngine> engine;
    QelGraphics* g = nullptr;
    if (!std::getenv("DISPLAY")) {
        engine = std::make_unique<qeltest::BareEngine>();
    } else {
        display = std::make_unique<qeltest::WindowedEngine>();
        g = display->g();
        if (!g || !g->gl.isLoaded()) {
            std::fprintf(stderr, "no OpenGL on this display\n");
            return 1;
        }
    }
    theEngine->hq2x = options.hq2x;
    std::printf("waves %d-%d, %d players, gun %d (%s) level %d, %.1f s measured per wave after %.1f s with every ship "
                "flying; %s; art scale %d\n",
                options.first, options.last, kPlayers, options.gun, kGunNames[options.gun], options.level, measured,
                kWarmUp, g ? "the first client drawn in an 800 x 480 window" : "headless (nothing drawn)", options.hq2x);
    std::printf("server: CPU per frame; client: one client's simulation CPU%s per frame; objects: the most at once, "
                "all the server holds and the first client's scene with its effects; peak: the process's resident "
                "peak during the wave; after: resident once its game is gone\n",
                g ? " + drawing wall clock" : "");
    bool ownPeaks = true;
    printHeader(g != nullptr);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    std::vector<Row> rows;
    for (int32_t index = options.first; index <= options.last; ++index) {
        Row row;
        row.index = index;
        row.waveClass = waveClassOf(index, row.variant);
        ownPeaks = resetPeakMemory() && ownPeaks;
        measureRow(options, measured, g, row);
        row.peakMb = ownPeaks ? statusMegabytes("VmHWM:") : maxRssMegabytes();
        if (row.peakMb < 0.0) row.peakMb = maxRssMegabytes();
        // What the allocator kept for itself would hide what the game left behind.
        malloc_trim(0);
        row.residentAfterMb = statusMegabytes("VmRSS:");
        printRow(row);
        rows.push_back(row);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printSlowest("server CPU per frame", rows, &Row::serverMs);
    printSlowest(g ? "client simulation + drawing per frame" : "client simulation per frame", rows, &Row::clientMs);
    int32_t notStarted = 0;
    for (const Row& r : rows)
        if (r.outcome == Outcome::NOT_STARTED || r.outcome == Outcome::NOT_JOINED) ++notStarted;
    std::printf("%zu %s in %.0f s wall clock; %d did not start%s\n", rows.size(), rows.size() == 1 ? "wave" : "waves", wall,
                notStarted,
                ownPeaks ? "" : "; peaks are the process's so far (clear_refs refused)");
    return 0;
}

// ---- the busiest new gun ----

// Tries the eight new guns among the battle bench's circles and names the one whose objects the
// server registers most often; its number, or -1 when none fired.
int32_t announceBusiest(int32_t level) {
    std::printf("new guns at level %d, %d ships, among 100 enemy circles with no wave, objects the server registers "
                "per second:\n",
                level, kPlayers);
    const benchguns::Busiest b = benchguns::findBusiestNewGun(level, true);
    if (b.gun < 0) {
        std::fprintf(stderr, "none of the new guns could be tried\n");
        return -1;
    }
    std::printf("busiest new gun: %s, %.0f objects/s\n", kGunNames[b.gun], b.objectsPerSecond);
    std::fflush(stdout);
    return b.gun;
}

// ---- the command line ----

void usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [wave index 0..119, default %d | --formation | --rolling-ball] [--gun N | --busiest] [--level L] [--seconds S] [--hq2x 2]\n"
                 "       %s --all | --waves A-B | --waves A  [--gun N | --busiest] [--level L] [--seconds S] [--hq2x 2]\n"
                 "  one wave: headless for %.0f s, then drawn for %.0f s when DISPLAY is set (S sets both);\n"
                 "    without --gun and --level the busiest new gun at level %d follows the machine gun\n"
                 "  --all, --waves: a table with a row per wave, %.0f s per wave unless S is given,\n"
                 "    drawn when DISPLAY is set (xvfb-run -a -s \"-screen 0 1024x768x24\")\n"
                 "  --formation: the busiest formation wave, index %d; --rolling-ball: index %d\n"
                 "  --busiest: only the new gun whose objects the server registers most often per second\n"
                 "    (each of the eight tried briefly), at level %d unless L is given\n"
                 "  --hq2x 2: the double-resolution art (the archives' .hq2x twins), as the static file's hq2x=2\n"
                 "  --gun N: 0..%d, default %d:",
                 program, kBusiestClassic, program, kHeadless, kDrawn, kBusiestLevel, kPerWave, kBusiestFormation, kRollingBall,
                 kBusiestLevel, kGunCount - 1, kMachineGun);
    for (int32_t i = 0; i < kGunCount; ++i) std::fprintf(stderr, "%s %d %s", i ? "," : "", i, kGunNames[i]);
    std::fprintf(stderr, "\n  --level L: power level 0..%d, default %d\n", CollectibleGift::MAXPOWER, kLevel);
}

// The whole text as a number within [low, high].
bool parseInt(const char* text, int32_t low, int32_t high, int32_t& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || v < low || v > high) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool parseOptions(int argc, char** argv, Options& o) {
    const int32_t lastWave = WaveTable::NUMWAVES - 1;
    bool indexGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--all") {
            o.range = true;
            o.first = 0;
            o.last = lastWave;
        } else if (a == "--waves") {
            ++i;
            const std::string v = value;
            const size_t dash = v.find('-');
            o.range = true;
            if (dash == std::string::npos) {
                if (!parseInt(value, 0, lastWave, o.first)) return false;
                o.last = o.first;
            } else if (!parseInt(v.substr(0, dash).c_str(), 0, lastWave, o.first) ||
                       !parseInt(v.substr(dash + 1).c_str(), o.first, lastWave, o.last)) {
                return false;
            }
        } else if (a == "--gun") {
            ++i;
            if (!parseInt(value, 0, kGunCount - 1, o.gun)) return false;
            o.gunGiven = true;
        } else if (a == "--level") {
            ++i;
            if (!parseInt(value, 0, CollectibleGift::MAXPOWER, o.level)) return false;
            o.levelGiven = true;
        } else if (a == "--formation") {
            if (indexGiven) return false;
            indexGiven = true;
            o.first = o.last = kBusiestFormation;
        } else if (a == "--rolling-ball") {
            if (indexGiven) return false;
            indexGiven = true;
            o.first = o.last = kRollingBall;
        } else if (a == "--busiest") {
            o.busiest = true;
        } else if (a == "--hq2x") {
            ++i;
            if (!parseInt(value, 1, 2, o.hq2x)) return false;
        } else if (a == "--seconds") {
            ++i;
            char* end = nullptr;
            o.seconds = std::strtod(value, &end);
            if (!value[0] || *end || !(o.seconds > 0.0 && o.seconds <= 600.0)) return false;
        } else if (!indexGiven && a[0] != '-' && parseInt(a.c_str(), 0, lastWave, o.first)) {
            indexGiven = true;
            o.last = o.first;
        } else {
            return false;
        }
    }
    if (o.busiest && !o.levelGiven) o.level = kBusiestLevel;
    return !(indexGiven && o.range) && !(o.busiest && o.gunGiven);
}

// One wave with the options' gun: headless, then drawn when there is a display.
bool runOneWave(const Options& options) {
    const int32_t index = options.first;
    std::printf("wave %d, %d players, %s level %d, art scale %d\n", index, kPlayers, kGunNames[options.gun], options.level,
                options.hq2x);
    Figures headless;
    if (!runWave(index, options, options.seconds > 0.0 ? options.seconds : kHeadless, nullptr, headless)) return false;
    print("headless", headless, false);
    if (std::getenv("DISPLAY")) {
        auto display = std::make_unique<qeltest::WindowedEngine>();
        QelGraphics* g = display->g();
        if (!g || !g->gl.isLoaded()) {
            std::fprintf(stderr, "no OpenGL on this display\n");
            return false;
        }
        Figures drawn;
        if (!runWave(index, options, options.seconds > 0.0 ? options.seconds : kDrawn, g, drawn)) return false;
        print("drawn (800 x 480 window)", drawn, true);
    } else {
        std::printf("drawn: skipped (DISPLAY is not set; run it with xvfb-run -a)\n");
    }
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        usage(argv[0]);
        return 2;
    }
    if (options.range) {
        if (options.busiest && (options.gun = announceBusiest(options.level)) < 0) return 1;
        return runRange(options);
    }
    if (!options.busiest && !runOneWave(options)) return 1;
    // A chosen gun or level is a question about that one; the plain run adds the busiest new gun.
    if (options.busiest || (!options.gunGiven && !options.levelGiven)) {
        Options busiest = options;
        busiest.level = options.busiest ? options.level : kBusiestLevel;
        if (!options.busiest) std::printf("\n");
        if ((busiest.gun = announceBusiest(busiest.level)) < 0 || !runOneWave(busiest)) return 1;
    }
    std::printf("peak memory (ru_maxrss): %.1f MB\n", maxRssMegabytes());
    return 0;
}
