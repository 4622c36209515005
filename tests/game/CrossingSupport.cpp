// Helpers of the crossing and bubble wave tests.
#include "CrossingSupport.h"

#include "GameController.h"
#include "WaveTable.h"
#include "WavesSupport.h"

namespace crossingtest {

// The constructor sets the wave table's test override and the destructor resets it to null, so the
// override lasts only for the object's scope.
ClassAtEveryIndex::ClassAtEveryIndex(RuntimeClass* (*waveClass)()) { WaveTable::setWaveClassForTests(waveClass); }
ClassAtEveryIndex::~ClassAtEveryIndex() { WaveTable::setWaveClassForTests(nullptr); }

void holdShipBottomLeft(gametest::GameHarness& game) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    gametest::HeldInput aside;
    // 0.95 of the rect's left and bottom puts the target just inside that corner: a left of -400
    // gives -380.
    aside.target = Vector(0.95f * r.left, 0.95f * r.bottom, 0.0f);
    for (int32_t i = 0; i < game.clientCount(); ++i) game.holdInput(i, aside);
}

namespace {
// Takes one server census and compares it with each client in index order, so only the
// lowest-numbered differing client is reported.
std::string differenceNow(gametest::GameHarness& game) {
    const gametest::Census s = gametest::census(game.server());
    for (int32_t i = 0; i < game.clientCount(); ++i) {
        const std::string d = gametest::firstDifference(s, gametest::census(game.client(i)));
        if (!d.empty()) return "client " + std::to_string(i) + ": " + d;
    }
    return "";
}
}  // namespace

std::string everyPeerCensusDifference(gametest::GameHarness& game, bool settle) {
    // The settling result is ignored; the difference is measured again, so one that outlasts the
    // quarter second is returned.
    if (settle) game.runUntil([&] { return differenceNow(game).empty(); }, 0.25);
    return differenceNow(game);
}

WaveEnd playToEnd(gametest::GameHarness& game, double maxSeconds, double killFrom) {
    WaveEnd out;
    GameController* gc = game.controller(game.server());
    const double start = game.gameTime;
    auto playing = [&] { return gc->state == GameController::STATE_PLAYING; };
    // Both loops stop once the server's controller leaves STATE_PLAYING, so the last census check
    // may follow a partial second.
    while (game.gameTime - start < maxSeconds && playing()) {
        const double secondEnds = game.gameTime + 1.0;
        while (game.gameTime < secondEnds && playing()) {
            // From killFrom seconds after the start, each step kills instead of running a plain
            // frame; a killFrom of 0 kills from the first frame.
            if (game.gameTime - start >= killFrom) gametest::killUntilWaveEnds(game, gametest::GameHarness::kStep);
            else game.frame();
            // The bonus is paid from these counts as the wave ends; they stay until the save.
            out.killBonus = gc->killBonusCount();
        }
        // Once a difference is recorded the checks stop, keeping the first one.
        if (out.censusDifference.empty()) {
            // A drop made in the second's last frame reaches the clients a frame later.
            const std::string d = everyPeerCensusDifference(game, true);
            if (!d.empty()) out.censusDifference = "after " + std::to_string(game.gameTime - start) + " s: " + d;
        }
    }
    // False when maxSeconds ran out with the wave still playing.
    out.ended = !playing();
    out.seconds = game.gameTime - start;
    return out;
}

}  // namespace crossingtest
