// Helpers of the wave tests: counting a peer's objects by class, finding the objects of a layer,
// killing enemies as a player would, and running a wave from its preparation to its play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameController.h"
#include "GameHarness.h"
#include "PoultrySupport.h"
#include "TestSupport.h"

class Enemy;
class QelBase;

namespace gametest {

// Blank pictures, registered with the current engine for as long as this lives, for names the
// loader's table does not hold yet (the metal chicken body).
struct BlankArt {
    BlankArt();
    ~BlankArt();
    BlankArt(const BlankArt&) = delete;
    BlankArt& operator=(const BlankArt&) = delete;
    std::vector<std::unique_ptr<QelBase>> blanks;
};

// A bare engine with the archive's art and sounds registered, for waves whose enemies look theirs
// up; declare it before the harness so that it outlives the game.
struct WaveArt {
    WaveArt();
    ~WaveArt();
    qeltest::BareEngine engine;
    std::unique_ptr<poultrytest::ArchiveResources> art;
    std::unique_ptr<BlankArt> blanks;
};

// How many objects of the class (by its registered name) the census holds.
int32_t countOfClass(const Census& census, const std::wstring& registeredName);
// The live children of a layer of the peer's controller.
std::vector<QelBase*> layerContents(GameHarness& game, NetRole* peer, GameController::Layer layer);
// Starts the wave on the server and runs frames until the controller plays it (false if it never does).
bool playWave(GameHarness& game, int32_t index, double maxSeconds = 10.0);
// Starts the wave with one plain essential enemy of the test's own in the enemy layer, so that
// even a wave that creates nothing stays in play; runs until it plays. The enemy, or null.
Enemy* playWaveHeldOpen(GameHarness& game, int32_t index);

}  // namespace gametest

namespace gametest {
// Every live essential enemy in the enemy layers of the server dies, killed by the first player's
// ship (so a player scores it); members parked in groups and shells are reached as they come out.
// Frames run between rounds until the wave is over or the time is up; true when it ended.
bool killUntilWaveEnds(GameHarness& game, double maxSeconds);
// Essential enemies in the server's enemy layers (not in groups).
int32_t liveEssentialEnemies(GameHarness& game);
}  // namespace gametest
