// BossMoves: the chick bosses' shared moves and shots.
#include "BossMoves.h"

#include "ClientEffects.h"
#include "EffectResources.h"
#include "EffectRing.h"
#include "Enemy.h"
#include "GameController.h"
#include "NavMotionLissajous.h"
#include "NavMotionRandomPoint.h"
#include "Navigator.h"
#include "RoleBlocks.h"
#include "Satellite.h"

void BossMoves::fire(GameObject* shot) {
    // The shot is network-constructed first, then parented. With no controller or no enemy shots
    // layer, it is constructed but never added to a layer.
    QelBase::rpcNetConstruct(shot);
    QelBase::rpcNetPostConstruct(shot);
    GameController* gc = GameController::find();
    if (QelBase* layer = gc ? gc->layer(GameController::LAYER_ENEMYSHOTS) : nullptr) QelBase::rpcAddChild(layer, shot);
}

void BossMoves::wander(Enemy& boss) {
    // The point's area is set before network construction; the ease style is set after it, and
    // then the move is appended to the boss's navigator.
    NavMotionRandomPoint* move = registerNew(new NavMotionRandomPoint(), "local_onStateChange", __FILE__, __LINE__);
    move->setTargetArea(false, 200.0f, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f);
    QelBase::rpcNetConstruct(move);
    QelBase::rpcNetPostConstruct(move);
    move->setEaseStyle(6);
    boss.navigator->addMotion(move);
}

void BossMoves::charge(Enemy& boss, float scale, uint32_t ringColour) {
    NavMotionLissajous* tremble = registerNew(new NavMotionLissajous(), "local_attack", __FILE__, __LINE__);
    // The tremble is a small Lissajous figure of shape 10 by 5 with 1.0 and 0.0 as its other shape
    // arguments, appended after any motions already queued.
    tremble->setShape(10.0f, 5.0f, 1.0f, 0.0f);
    QelBase::rpcNetConstruct(tremble);
    QelBase::rpcNetPostConstruct(tremble);
    boss.navigator->addMotion(tremble);
    clientOnly([&] {
        const Vector& p = boss.position;
        // The ring starts at 500 times the scale, and bReverse with bEased makes it play
        // contracting toward the boss. It goes in the bottom effects layer, under the boss.
        EffectRing* ring = new EffectRing(ClientEffects::skin(L"ringC:0"), ringColour, p.x, p.y, p.z, 500.0f * scale, 0.5, 1.0);
        ring->bReverse = true;
        ring->bEased = true;
        ClientEffects::add(ClientEffects::bottomLayer(), ring);
        GameObject::playSoundAt(EffectResources::sound(L"chargeWarning"), p, p.z, 0.0f, 0.0f);
    });
}

void BossMoves::dropSatellite(const GameObject& from) {
    Satellite* satellite =
        registerNew(Satellite::createByType(Enemy::pickRandomSatelliteType(false)), "local_onDeath", __FILE__, __LINE__);
    // The satellite is constructed at the given object's position and depth.
    satellite->construct(from.position, from.position.z);
    QelBase::rpcNetConstruct(satellite);
    QelBase::rpcNetPostConstruct(satellite);
    GameController* gc = GameController::find();
    // With no controller, the satellite is constructed but not put in the boss front layer.
    if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_BOSSFRONT), satellite);
}
