// Helpers of the formation wave tests: a wave class played at an index, a peer's objects of one
// class in creation order, a group's members wherever they are (parked, out or in a shell's
// keeping), and kills and waits as a player would cause them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Enemy.h"
#include "EnemyGroup.h"
#include "GameHarness.h"
#include "NetRole.h"
#include "QelBase.h"
#include "RuntimeClass.h"
#include "WaveTable.h"

namespace formationtest {

// While it lives every index plays the class (none: the game's own sequence).
struct FormationClassAt {
    explicit FormationClassAt(RuntimeClass* (*waveClass)()) { WaveTable::setWaveClassForTests(waveClass); }
    ~FormationClassAt() { WaveTable::setWaveClassForTests(nullptr); }
    FormationClassAt(const FormationClassAt&) = delete;
    FormationClassAt& operator=(const FormationClassAt&) = delete;
};

// A wave of the game's sequence, or a class played at an index.
struct FormationWave {
    const char* name;
    int32_t index;
    RuntimeClass* (*waveClass)() = nullptr;
};

// The peer's objects of exactly the class, not marked for deletion, by id (creation order).
template <class T>
std::vector<T*> objectsOf(NetRole* peer) {
    std::vector<T*> out;
    for (auto& e : peer->objectMap)
        if (e.second && e.second->getClass() == T::staticClass() && !e.second->bMarkedForDeletion)
            out.push_back(static_cast<T*>(e.second));
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->objectUID < b->objectUID; });
    return out;
}

// The enemies whose group is the group, parked or out, by id.
std::vector<Enemy*> membersOf(NetRole* peer, const EnemyGroup* group);
// Enemies of the class that are out of their groups and shells and not gone.
int32_t awakeOf(NetRole* peer, RuntimeClass* kind);

// The first player's ship waits in the bottom left corner, out of the formations' way.
void holdShipInCorner(gametest::GameHarness& game);
// Plays the wave (under its class when it has one) with the ship in the corner; true once it plays.
bool playFormation(gametest::GameHarness& game, const FormationWave& wave);
// The enemy dies on the server, shot by the first player.
void shootDown(gametest::GameHarness& game, Enemy* enemy);

}  // namespace formationtest
