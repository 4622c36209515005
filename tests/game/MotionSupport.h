// MotionSupport: what the motion tests share: a small moved object standing for an enemy (it owns
// a navigator made on every peer in its construct call and takes the navigator's pose each tick),
// and helpers that build motions on the server the way waves do.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "GameHarness.h"
#include "GameObject.h"
#include "Navigator.h"
#include "QelNetwork.h"
#include "ObjectLinkOf.h"

namespace motiontest {

class MotionProbe : public GameObject {
    QEL_DECLARE_CLASS()
public:
    ~MotionProbe() override;
    void tick(double time, double dt) override;
    void local_construct();
    // The construct call (flags 3): makes the navigator on every peer.
    void construct();
    Navigator* navigator() const { return nav.get(); }

    ObjectLinkOf<Navigator> nav{this};
};

// A player-side object with one hit circle in the controller's player-circle registry: it counts
// the hits it takes (on every peer that runs them) and keeps what the last one carried.
class BoltTarget : public GameObject {
    QEL_DECLARE_CLASS()
public:
    int32_t takeDamage(GameObject* source, int32_t amount, uint32_t damageBits, CollisionCircle* hitCircle,
                       Vector position, float depth) override;
    void netPostReplicate() override;
    int32_t hits = 0;
    int32_t lastAmount = 0;
    uint32_t lastBits = 0;
    Vector lastAt;
};

// A target made on the server in the players' layer with a circle of the radius.
BoltTarget* spawnTarget(gametest::GameHarness& game, Vector where, float radius);

// Registers the named textures and sounds from the game's data archive (once a run each).
void registerResources(std::initializer_list<const wchar_t*> names);

// A probe made on the server in the enemy layer and constructed on every peer.
MotionProbe* spawnProbe(gametest::GameHarness& game);
// The same object as another peer holds it (null when it has none).
template <class T>
T* copyOn(NetRole* peer, const QelBase* original) {
    return original ? dynamic_cast<T*>(peer->findObject(original->objectUID)) : nullptr;
}

// A motion of kind M made and registered on the server; `setUp` sends its parameter calls; then
// it is activated. THEROLE is the server during setUp.
template <class M, class SetUp>
M* makeMotion(gametest::GameHarness& game, SetUp setUp) {
    THEROLE = game.server();
    M* m = new M();
    game.server()->registerObject(m);
    setUp(m);
    QelBase::rpcNetConstruct(m);
    QelBase::rpcNetPostConstruct(m);
    THEROLE = nullptr;
    return m;
}

// Runs `work` with THEROLE set to the server.
template <class Work>
void onServer(gametest::GameHarness& game, Work work) {
    THEROLE = game.server();
    work();
    THEROLE = nullptr;
}

}  // namespace motiontest
