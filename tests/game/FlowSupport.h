// FlowSupport: what the tests of the game's flow and its pick-ups need beyond the harness: a
// collector circle on a player's ship (as the finished ship will have), pick-ups made the way the
// server makes them, the same object found on another peer, and the log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "GameHarness.h"
#include "NetRole.h"
#include "QelNetwork.h"
#include "QelBase.h"
#include "Vector.h"

class CollisionCircle;
class GameObject;
class PlayerInfo;

namespace flowtest {

// Runs the work with THEROLE set to the peer, then clears it.
template <class Work>
void as(NetRole* peer, Work work) {
    THEROLE = peer;
    work();
    THEROLE = nullptr;
}

// The object of the same id on another peer (null when that peer does not have it).
template <class T>
T* twin(NetRole* peer, const QelBase* object) {
    auto it = peer->objectMap.find(object->objectUID);
    return it == peer->objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
}

// Gives the ship of the client's player a collector circle of radius 18 at its centre and enters
// it in the player-circle registry of every peer; runs frames until every peer has it.
CollisionCircle* giveCollector(gametest::GameHarness& game, int32_t clientIndex);
// Places the client's ship on every peer (as its motion will).
void placeShip(gametest::GameHarness& game, int32_t clientIndex, Vector where);

// Creation of a pick-up on the server, in the order every creator uses; `spawn` sends its spawn
// call. The item goes into the debris layer.
void launch(GameObject* item, const std::function<void()>& spawn);

std::string logOf();

}  // namespace flowtest
