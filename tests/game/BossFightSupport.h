// Helpers of the boss-fight tests: a kill as the first player's ship makes it, and the census of
// server and client compared once what the server made in its last frame has arrived (the players'
// own shots left out: each peer ends them as it sees them leave).
#pragma once

#include <cstdint>
#include <string>

#include "GameHarness.h"

class Enemy;

namespace gametest {

// The server kills the enemy as the first player's ship would.
void killByShip(GameHarness& game, Enemy* enemy);
// The peer's census less the players' own shots.
Census withoutPlayerShots(GameHarness& game, NetRole* peer);
// The first difference between the server's and the client's census, given a frame or two.
std::string settledDifference(GameHarness& game, int32_t client);

}  // namespace gametest
