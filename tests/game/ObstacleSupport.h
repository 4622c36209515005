// ObstacleSupport: a test wave that creates a given list of obstacles, one after the other, the
// way the real waves create them (on every peer, inside the wave's creation), and the table of
// named makers it draws them from. Another obstacle joins with a row of its own, from its own file:
//   static const bool fenceRow = obstacletest::addObstacleMaker("fence", &makeFence);
//
//   ObstacleWaves waves({{"bomb", Vector(0, 200, 0)}, {"rock", Vector(300, 0, 0), 200.0f, kPi}});
//   GameHarness game(1);
//   playWave(game, 0);                 // the wave has made both on server and client
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "NetRole.h"
#include "QelBase.h"
#include "Vector.h"

class Enemy;
class GameObject;
class NetRole;

namespace obstacletest {

// One obstacle of the test wave. What the numbers mean depends on the kind; unused ones are ignored.
struct Placing {
    std::string kind;        // the name of a row of obstacleMakers()
    Vector where;            // x, y and the depth in z
    float speed = 0.0f;      // drifters: units per second
    float angle = 0.0f;      // drifters: direction of travel
    float size = 0.0f;       // bomb: blast radius (0: 200); feather: scale (0: 1); rock: size 0 to 2
    int32_t coin = 0;        // feather: the coin kind it carries
    std::vector<float> more = {};   // further numbers a kind may need
};

// Makes one obstacle on the peer that runs the wave's creation, and places it in its layer.
using ObstacleMaker = GameObject* (*)(const Placing&);
struct ObstacleRow {
    std::string kind;
    ObstacleMaker make;
};
// The makers by name: "bomb", "feather", "safebox", "rock", and the rows added since.
std::vector<ObstacleRow>& obstacleMakers();
// Adds a row (for a static initialiser: returns true).
bool addObstacleMaker(const std::string& kind, ObstacleMaker make);

// While one lives, every wave of a game is the test wave that makes the list in order and never
// ends by itself.
struct ObstacleWaves {
    explicit ObstacleWaves(std::vector<Placing> list);
    ~ObstacleWaves();
    ObstacleWaves(const ObstacleWaves&) = delete;
    ObstacleWaves& operator=(const ObstacleWaves&) = delete;
};

// The live objects of the class the peer holds, in the order of their ids (of their creation).
template <class T>
std::vector<T*> allOf(NetRole* peer) {
    std::vector<T*> out;
    for (const auto& entry : peer->objectMap)
        if (T* t = dynamic_cast<T*>(entry.second); t && !t->bMarkedForDeletion) out.push_back(t);
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->objectUID < b->objectUID; });
    return out;
}

// How many effects of the class a layer holds (effects are the clients' own, made in place).
template <class T>
int32_t effectsIn(QelBase* layer) {
    int32_t n = 0;
    for (BasicLink* l = layer ? layer->firstChild : nullptr; l; l = l->next)
        if (dynamic_cast<T*>(static_cast<QelBase*>(l))) ++n;
    return n;
}

// The wave (index planet x 10 + wave in planet) made and in play (false if it never comes into play).
bool playObstacles(gametest::GameHarness& game, int32_t planet = 0, int32_t waveInPlanet = 0);
// An obstacle the server makes in the middle of play (its calls go out to the clients).
GameObject* addObstacle(gametest::GameHarness& game, const Placing& placing);
// The server deals the damage through the enemy's first circle as struck at `where` (the hit runs
// on every peer).
void strike(gametest::GameHarness& game, Enemy* enemy, GameObject* source, int32_t amount, uint32_t bits, Vector where);

}  // namespace obstacletest
