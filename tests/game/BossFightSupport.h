// Helpers of the boss-fight tests: a kill as the first player's ship makes it, and the census of
// server and client compared once what the server made in its last frame has arrived (the players'
// own shots left out: each peer ends them as it sees them leave).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "GameHarness.h"

class Enemy;
class Packet;
class QelBase;

namespace gametest {

// The server kills the enemy as the first player's ship would.
void killByShip(GameHarness& game, Enemy* enemy);
// The shared draws fixed on every peer: the same fight every run.
void seedTheFight(GameHarness& game, uint32_t seed);
// The peer's census less the players' own shots.
Census withoutPlayerShots(GameHarness& game, NetRole* peer);
// The first difference between the server's and the client's census, given up to four network
// frames to agree ("" once they do).
std::string settledDifference(GameHarness& game, int32_t client);

// A call put into the server's outgoing bytes as a peer would carry it: the command, the call's
// class, its target and then what `writeArgs` writes. The clients read it on their next frames.
void sendCallBytes(NetRole* server, uint32_t classId, QelBase* target, const std::function<void(Packet&)>& writeArgs);

// A fight of `seconds` with the first player firing up the screen for most of each second and
// the census compared after it on every client; a client joins at `lateSecond`. `eachSecond`
// runs at the start of each second (0-based) and `afterSecond` after its census.
void fightWithCensus(GameHarness& game, int32_t seconds, int32_t lateSecond, const std::function<void(int32_t)>& eachSecond,
                     const std::function<void(int32_t)>& afterSecond, const std::string& what);

}  // namespace gametest
