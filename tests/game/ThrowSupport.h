// ThrowSupport: what the tests of thrown chicks, chickens and food and of the warnings share: a
// quiet game (waves that never end) whose clients show it, throws made on the server the way the
// bosses make them, and droids to break.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GameController.h"
#include "GameHarness.h"
#include "QelNetwork.h"
#include "Vector.h"

class BulletLaunchFood;
class DroidA;

namespace throwtest {

// Net construction, post-construction and the enemy-shot layer of the current role's controller.
void intoEnemyShots(QelBase* thrown);
// A chick or chicken (T) made on the current role as a boss throws it, registered and launched.
template <class T>
T* launchAnimal(Vector where, float angle, float speed) {
    T* t = new T();
    THEROLE->registerObject(t);
    t->launch(where, 0.0f, angle, speed);
    intoEnemyShots(t);
    return t;
}
// Food of the kind made on the current role as a boss throws it.
BulletLaunchFood* launchFood(int32_t kind, Vector where, float angle, float speed);

class ThrowGame {
public:
    explicit ThrowGame(int32_t players = 1);

    gametest::GameHarness& game() { return *harness; }
    NetRole* server() const { return harness->server(); }
    NetRole* client() const { return harness->client(); }

    // A chick or chicken (T) constructed, registered, launched and put in the enemy-shot layer on
    // the server, as a boss throws it.
    template <class T>
    T* throwAnimal(Vector where, float angle, float speed) {
        THEROLE = server();
        T* t = launchAnimal<T>(where, angle, speed);
        THEROLE = nullptr;
        return t;
    }
    BulletLaunchFood* throwFood(int32_t kind, Vector where, float angle, float speed);
    // A droid made and placed on the server and constructed on every peer.
    DroidA* spawnDroid(Vector where);

    // The server's view of the playfield.
    PlayRect view() const { return harness->controller(server())->playfieldRect; }
    // The live objects of a kind in a layer of a peer's controller.
    template <class T>
    std::vector<T*> inLayer(NetRole* peer, GameController::Layer layer) const {
        std::vector<T*> found;
        QelBase* l = harness->controller(peer)->layer(layer);
        for (BasicLink* c = l ? l->firstChild : nullptr; c; c = c->next)
            if (T* t = dynamic_cast<T*>(static_cast<QelBase*>(c)); t && c->isActive()) found.push_back(t);
        return found;
    }

private:
    std::unique_ptr<gametest::PlainWaves> quiet;
    std::unique_ptr<gametest::GameHarness> harness;
};

}  // namespace throwtest
