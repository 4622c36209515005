// CrossingSupport: what the tests of the crossing, bubble-bath, cyclone, chicks-and-chickens-2 and
// bubble-chain waves need beyond the wave helpers: a class played at every index, the server's
// objects of a class in creation order, the census of every peer, and a wave run to its end while
// its kill bonus is watched.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "QelBase.h"
#include "RuntimeClass.h"

namespace crossingtest {

// While it lives every wave index plays the class (null: the game's own sequence).
struct ClassAtEveryIndex {
    explicit ClassAtEveryIndex(RuntimeClass* (*waveClass)());
    ~ClassAtEveryIndex();
    ClassAtEveryIndex(const ClassAtEveryIndex&) = delete;
    ClassAtEveryIndex& operator=(const ClassAtEveryIndex&) = delete;
};

// The peer's objects of exactly the class T, in the order they were created (by id).
template <class T>
std::vector<T*> objectsOf(NetRole* peer) {
    std::vector<T*> out;
    for (auto& e : peer->objectMap)
        if (e.second->getClass() == T::staticClass()) out.push_back(static_cast<T*>(e.second));
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->objectUID < b->objectUID; });
    return out;
}

// The same object (by id) on another peer, or null.
template <class T>
T* twinOn(NetRole* peer, const QelBase* object) {
    auto it = peer->objectMap.find(object->objectUID);
    return it == peer->objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
}

// Every player's ship waits at the bottom left corner of the playfield as it is now, out of the
// formations' way.
void holdShipBottomLeft(gametest::GameHarness& game);

// "" when every client holds the server's census, else the first client's first difference; a
// difference may last a few frames over UDP, so frames run (at most a quarter second) until it goes.
std::string everyPeerCensusDifference(gametest::GameHarness& game, bool settle);

// How a wave played to its end went.
struct WaveEnd {
    bool ended = false;
    double seconds = 0.0;           // from the call to the end
    int32_t killBonus = -1;         // the controller's kill bonus in the last frame of play
    std::string censusDifference;   // the first second the peers differed, else ""
};
// Plays second by second until the wave is over (at most maxSeconds), comparing every peer's
// census each second; from `killFrom` seconds on every awake counted enemy dies at the first
// player's hand each frame (never with a negative value).
WaveEnd playToEnd(gametest::GameHarness& game, double maxSeconds, double killFrom);

}  // namespace crossingtest
