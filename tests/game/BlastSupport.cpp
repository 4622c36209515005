// BlastSupport: the capped target, the rig's calls and the fixture.
#include "BlastSupport.h"

#include <algorithm>
#include <string>

#include "BulletFlamethrower.h"
#include "BulletFluGlop.h"
#include "BulletRocket.h"
#include "CollisionCircle.h"
#include "GameCall.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"

namespace blasttest {

using battletest::find;
using battletest::TestTarget;

// Implements the blast-test support: a target that takes at most a cap of each hit, a rig whose
// three registered calls build targets, enemy shots and player shots, and the fixture that drives
// them. A fixture helper switches to the server role and calls a rig method, which sends its
// GameCall; that call runs the matching local_ method. Each local_ method creates and registers an
// object, net-constructs it, adds it to a controller layer and appends its objectUID to one of the
// rig's id vectors. The fixture then reads the newest id from the server's rig.
QEL_IMPLEMENT_CLASS(CappedTarget, L"_7e5c0101", 0x7e5c0101, TestTarget::staticClass(), (qelFactory<CappedTarget, BasicLink>))
QEL_IMPLEMENT_CLASS(BlastRig, L"_7e5c0102", 0x7e5c0102, GameObject::staticClass(), (qelFactory<BlastRig, BasicLink>))

using RpcBlastMakeTarget = GameCall<0x7e5c0103, 3, &BlastRig::local_makeTarget, gamecall::Vector2, gamecall::Float32,
                                    gamecall::Int, gamecall::Int>;
using RpcBlastMakeEnemyShot = GameCall<0x7e5c0104, 3, &BlastRig::local_makeEnemyShot, gamecall::Vector2>;
using RpcBlastFire = GameCall<0x7e5c0105, 3, &BlastRig::local_fire, gamecall::Int, gamecall::Pointer<PlayerInfo>,
                              gamecall::Vector2, gamecall::Float32, gamecall::Float32>;
GAME_REGISTER_CALL(RpcBlastMakeTarget)
GAME_REGISTER_CALL(RpcBlastMakeEnemyShot)
GAME_REGISTER_CALL(RpcBlastFire)

int32_t CappedTarget::takeDamage(GameObject* source, int32_t amount, uint32_t damageBits, CollisionCircle* hitCircle,
                                 Vector where, float depth) {
    // A positive cap clips each hit, so cap 50 and amount 120 pass on 50; a cap of 0 or less
    // passes the whole amount.
    const int32_t taken = cap > 0 ? std::min(cap, amount) : amount;
    return TestTarget::takeDamage(source, taken, damageBits, hitCircle, where, depth);
}

void BlastRig::makeTarget(Vector where, float radius, int32_t cap, int32_t circles) {
    RpcBlastMakeTarget::send(this, where, radius, cap, circles);
}
void BlastRig::makeEnemyShot(Vector where) { RpcBlastMakeEnemyShot::send(this, where); }
void BlastRig::fire(int32_t shot, PlayerInfo* owner, Vector where, float angle, float speed) {
    RpcBlastFire::send(this, shot, owner, where, angle, speed);
}

// Runs once for each peer that handles the call, so every such peer builds its own target and
// records its id.
void BlastRig::local_makeTarget(Vector where, float radius, int32_t cap, int32_t circles) {
    CappedTarget* t = new CappedTarget();
    t->cap = cap;
    THEROLE->registerObject(t);
    t->setPlacement(where);
    // Circles side by side along x, each its own diameter apart.
    for (int32_t i = 0; i < circles; ++i) {
        CollisionCircle* c = new CollisionCircle();
        THEROLE->registerObject(c);
        // The offset is 2 * radius * i along x, so radius 10 and three circles sit at x = 0, 20
        // and 40; circles of 0 or less leave the target with no circle.
        c->attach(t, Vector(2.0f * radius * static_cast<float>(i), 0, 0), 0.0f, radius);
        QelBase::rpcNetConstruct(c);
        QelBase::rpcNetPostConstruct(c);
    }
    // The target is net-constructed only after all its circles have been attached and constructed.
    QelBase::rpcNetConstruct(t);
    QelBase::rpcNetPostConstruct(t);
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_ENEMIES), t);
    // BlastGame reads this id back from the server's rig, newest last.
    targetIds.push_back(t->objectUID);
}

void BlastRig::local_makeEnemyShot(Vector where) {
    GameObject* shot = new GameObject();
    THEROLE->registerObject(shot);
    shot->setPlacement(where);
    QelBase::rpcNetConstruct(shot);
    QelBase::rpcNetPostConstruct(shot);
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_ENEMYSHOTS), shot);
    enemyShotIds.push_back(shot->objectUID);
}

void BlastRig::local_fire(int32_t shot, PlayerInfo* owner, Vector where, float angle, float speed) {
    Bullet* b = nullptr;
    // Any shot other than ROCKET or GLOP, out-of-range values included, becomes a flamethrower,
    // and its launch takes no speed.
    if (shot == ROCKET) {
        auto* r = new BulletRocket();
        THEROLE->registerObject(r);
        r->launch(owner, where, 0.0f, angle, speed);
        b = r;
    } else if (shot == GLOP) {
        auto* g = new BulletFluGlop();
        THEROLE->registerObject(g);
        g->launch(owner, where, 0.0f, angle, speed);
        b = g;
    } else {
        auto* f = new BulletFlamethrower();
        THEROLE->registerObject(f);
        f->launch(owner, where, 0.0f, angle);
        b = f;
    }
    QelBase::rpcNetConstruct(b);
    QelBase::rpcNetPostConstruct(b);
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_PLAYERSHOTS), b);
    shotIds.push_back(b->objectUID);
}

BlastGame::BlastGame() : game(1) {
    // The rig is built in the server role, and its id is kept so that rig() can look it up on the
    // server afterwards.
    onServer([&] {
        BlastRig* r = new BlastRig();
        server()->registerObject(r);
        QelBase::rpcNetConstruct(r);
        QelBase::rpcNetPostConstruct(r);
        QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_ENEMIES), r);
        rigId = r->objectUID;
    });
    PlayerObject* ship = owner()->ship.get();
    // Fails the test unless the first player's ship is flying within 10.0 of runUntil's time.
    EXPECT_TRUE(game.runUntil([&] { return ship->state == PlayerObject::STATE_FLYING; }, 10.0));
}

int32_t BlastGame::makeTarget(Vector where, float radius, int32_t cap, int32_t circles) {
    onServer([&] { rig()->makeTarget(where, radius, cap, circles); });
    // Four frames run before the server rig's newest target id is read.
    game.run(4);
    return rig()->targetIds.back();
}

int32_t BlastGame::makeEnemyShot(Vector where) {
    onServer([&] { rig()->makeEnemyShot(where); });
    game.run(2);
    return rig()->enemyShotIds.back();
}

int32_t BlastGame::fire(int32_t shot, PlayerInfo* who, Vector where, float angle, float speed) {
    onServer([&] { rig()->fire(shot, who, where, angle, speed); });
    // No frames run here, so the caller advances the game before the shot can act.
    return rig()->shotIds.back();
}

// True only when neither the server nor the client can find the id.
bool BlastGame::goneEverywhere(int32_t id) { return !find<QelBase>(server(), id) && !find<QelBase>(client(), id); }
// True only when both the server and the client find the id.
bool BlastGame::presentEverywhere(int32_t id) { return find<QelBase>(server(), id) && find<QelBase>(client(), id); }

void BlastGame::expectTaken(int32_t target, int32_t hits, int32_t damage, const std::string& what) {
    // A missing target makes ASSERT_NE return from this method, so no later peer is checked.
    for (NetRole* peer : peers()) {
        TestTarget* t = find<TestTarget>(peer, target);
        ASSERT_NE(t, nullptr) << what;
        EXPECT_EQ(t->hitsTaken, hits) << what << (peer == server() ? " (server)" : " (client)");
        EXPECT_EQ(t->damageTaken, damage) << what << (peer == server() ? " (server)" : " (client)");
    }
}

}  // namespace blasttest
