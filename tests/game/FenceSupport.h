// FenceSupport: what the fence, football and arc tests share: still chickens and posts as
// endpoints and teammates, the obstacles made the way the waves and bosses make them, and a mixed
// playfield of all of them for the long census.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BulletElectricityArcB.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GameObject.h"
#include "QelNetwork.h"

class Devirov;
class Fence;
class Football;

namespace fencetest {

// A still object for a fence's endpoint: no circle, no bob, placed exactly where it is put.
class FencePost : public GameObject {
    QEL_DECLARE_CLASS()
};
// A post on the server at the point in the enemy layer.
FencePost* spawnPost(gametest::GameHarness& game, Vector at);
// Puts an object at the point on every peer.
void movePost(gametest::GameHarness& game, GameObject* post, Vector at);

// A chicken made as the waves make it, standing upright at the point in the enemy layer; it lays
// no eggs.
Devirov* spawnHen(gametest::GameHarness& game, Vector at);
// `count` chickens in a row from (-150, 100) to (150, 100), one frame old.
std::vector<Devirov*> spawnHenRow(gametest::GameHarness& game, int32_t count);
// Moves a chicken to the point on every peer (a jump of its navigator), upright.
void moveHen(gametest::GameHarness& game, Devirov* hen, Vector at);
// A fence between the two objects as the waves make one.
Fence* spawnFence(gametest::GameHarness& game, GameObject* a, GameObject* b, float inset, double onDuration,
                  double offDuration, double startDelay, float scale);
// A football passed round the team (the first is the first holder) as the football wave makes one.
Football* spawnFootball(gametest::GameHarness& game, const std::vector<Devirov*>& team, double firstDelay = 2.0,
                        double holdTime = 0.1, double flightTime = 3.0, Vector restOffset = Vector(0, -30, 0));
// An arc of kind T fired as a boss fires one, into the enemy-shot layer.
// An arc of kind T made on the server as a boss fires one: `launch` sends its launch, then it is
// replicated into the enemy-shot layer.
template <class T, class Launch>
T* fireWith(gametest::GameHarness& game, Launch launch) {
    NetRole* saved = THEROLE;
    THEROLE = game.server();
    T* arc = new T();
    game.server()->registerObject(arc);
    launch(arc);
    QelBase::rpcNetConstruct(arc);
    QelBase::rpcNetPostConstruct(arc);
    QelBase::rpcAddChild(game.controller(game.server())->layer(GameController::LAYER_ENEMYSHOTS), arc);
    THEROLE = saved;
    return arc;
}
template <class T>
T* fireArc(gametest::GameHarness& game, GameObject* anchor, Vector at, float angle, double rate, double fade) {
    return fireWith<T>(game, [&](T* arc) { arc->launch(anchor, at, 0.0f, angle, rate, fade); });
}
template <class T>
T* fireSweep(gametest::GameHarness& game, GameObject* anchor, Vector at, float from, float to, double rate,
             double fade) {
    return fireWith<T>(game, [&](T* arc) { arc->launchSweep(anchor, at, 0.0f, from, to, rate, fade); });
}

// The same object on another peer, as T (null when it has none).
template <class T>
T* twinOf(const QelBase* object, NetRole* peer) {
    return object ? dynamic_cast<T*>(peer->findObject(object->objectUID)) : nullptr;
}
// The same by id, for an object the server may have deleted meanwhile.
template <class T>
T* twinOf(int32_t id, NetRole* peer) {
    return dynamic_cast<T*>(peer->findObject(id));
}
bool onBoth(gametest::GameHarness& game, int32_t id);
bool onNeither(gametest::GameHarness& game, int32_t id);

// A playfield with every obstacle of these tests at work: fences on at once and blinking between
// chickens that wander, a football passed round three of them, and a boss-like anchor that fires
// a straight and a sweeping arc in turn; now and then an endpoint or a holder dies and is
// replaced. `step` is called once a frame; it makes the next thing when its time has come.
class ObstacleField {
public:
    explicit ObstacleField(gametest::GameHarness& game);
    void step();

private:
    void makeFences();
    void makeFootball();
    gametest::GameHarness& game;
    // Object ids: a chicken that died is no longer found.
    std::vector<int32_t> fenceHens;
    std::vector<int32_t> team;
    int32_t firer = 0;
    int32_t frames = 0;
};

}  // namespace fencetest
