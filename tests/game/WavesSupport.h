// Helpers of the wave tests: counting a peer's objects by class, finding the objects of a layer,
// killing enemies as a player would, and running a wave from its preparation to its play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameController.h"
#include "GameHarness.h"

class Enemy;
class QelBase;

namespace gametest {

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
