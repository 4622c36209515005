// The crab bosses' tests share these: a crab made as its wave makes it, its arms and links as
// each peer holds them, and the objects of a class seen while the game runs.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BossCrab.h"
#include "CrabSegment.h"
#include "CrabTentacle.h"
#include "GameHarness.h"
#include "Packet.h"
#include "ObstacleSupport.h"
#include "PoultrySupport.h"

namespace crabtest {

enum Kind { CRAB_A, CRAB_B, CRAB_C };
const char* kindName(Kind kind);

// The crab of a kind made, registered, constructed and put in the enemy layer on the server, as
// its wave does, and a couple of frames run so every peer holds it.
BossCrab* makeCrab(poultrytest::PoultryWorld& w, Kind kind);

// The crab's arms as a peer holds them, in creation order.
std::vector<CrabTentacle*> armsOf(BossCrab* crab);
// The links of an arm, root first.
std::vector<CrabSegment*> linksOf(CrabTentacle* arm);

// The ids of every object of the class that a peer held at any frame while the game ran.
template <class T>
std::set<int32_t> seenWhile(gametest::GameHarness& game, NetRole* peer, double seconds) {
    std::set<int32_t> seen;
    for (double t = 0.0; t < seconds; t += gametest::GameHarness::kStep) {
        game.frame();
        for (T* o : obstacletest::allOf<T>(peer)) seen.insert(o->objectUID);
    }
    return seen;
}

// The first difference between the server's and a client's census less the players' own shots
// (each peer ends those as it sees them leave): the boss fights' shared check.
std::string settledDifference(gametest::GameHarness& game, int32_t client);

// Puts into the server's outgoing stream a call as a peer's bytes would carry it: the call's class,
// its target, then what `args` writes. The clients read it in the next frames.
void sendRawCall(NetRole* server, uint32_t callId, QelBase* target, const std::function<void(Packet&)>& args);

// Each id names a class of the registry under "_" and its eight hex digits, with that parent.
void expectRegistered(const std::vector<std::pair<uint32_t, RuntimeClass*>>& classes);

// The log so far.
std::string logText();

}  // namespace crabtest
