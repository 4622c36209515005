// BossInfiniChick: the rig's pose, flinch, feathers and death in the infini-chick's colours.
#include "BossInfiniChick.h"

#include "EffectResources.h"
#include "GameCall.h"
#include "GameController.h"
#include "Navigator.h"
#include "NetRandom.h"
#include "Packet.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RoleBlocks.h"
#include "SoundGroup.h"

QEL_IMPLEMENT_CLASS(BossInfiniChick, L"_9041e476", 0x9041e476, Enemy::staticClass(), (qelFactory<BossInfiniChick, BasicLink>))

using RpcBossInfiniChickConstruct = GameCall<0xc0bf10de, 3, &Enemy::local_constructCall>;
using RpcBossInfiniChickDamage =
    GameCall<0x842e2d88, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>, gamecall::Vector2, gamecall::Bool>;
using RpcBossInfiniChickDeath = GameCall<0xa4719b3c, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcBossInfiniChickConstruct)
GAME_REGISTER_CALL(RpcBossInfiniChickDamage)
GAME_REGISTER_CALL(RpcBossInfiniChickDeath)

BossInfiniChick::BossInfiniChick() {
    // The masks and the carried items are set in the constructor, before construction runs.
    resistantDamageMask = 8;
    weakDamageMask = 16;
    setCarried(CARRY_POWERUP, 1, 1.0f);
    setCarried(CARRY_FOOD8, 1, 1.0f);
    setCarried(CARRY_FOOD7, 1, 1.0f);
    setCarried(CARRY_FOODRANDOM, 10, 1.0f);
}

BossInfiniChick::~BossInfiniChick() = default;

void BossInfiniChick::construct() { RpcBossInfiniChickConstruct::send(this); }

void BossInfiniChick::local_construct() {
    Enemy::local_construct();
    setHitPoints(HIT_POINTS, -1);
    navigator->setOrientationMode(2);
    // Each infini-chick draws its own bob phase. It is sent as a float16 in netSerializeChildren,
    // so peers pose it alike.
    bobPhase = THEROLE->netRandom.getF(1.0f);
    ChickRig::addCircles(*this, 60.0f, 35.0f);
}

void BossInfiniChick::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    packet->doFloat16(&bobPhase);
}

void BossInfiniChick::tick(double total, double dt) {
    // The navigator is ticked here, before the pose, so that ChickRig::pose reads this frame's
    // motion. The Enemy tick comes last.
    navigator->tick(total, dt);
    ChickRig::pose(*this, *navigator.get(), bodyScale, bobPhase, hitReaction, dt);
    // hitReaction is set to 1 on a client hit and handed to both pose and animate.
    clientOnly([&] { rig.animate(bobPhase, hitReaction, total, dt); });
    Enemy::tick(total, dt);
}

void BossInfiniChick::updateVisuals() {
    Enemy::updateVisuals();
    // The rig is re-attached to Xform after the base recomputes it.
    rig.follow(Xform);
}

void BossInfiniChick::render() {
    // The rig is drawn before the enemy's own render.
    rig.render();
    Enemy::render();
}

void BossInfiniChick::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    Enemy::local_onDamageTaken(source, bKilled, where, depth);
    clientOnly([&] {
        hitReaction = 1.0f;
        // Each hit throws three feathers. The pluck sound is skipped on the killing blow.
        rig.feathersOnHit(*this, where, depth, 3);
        if (!bKilled) playSoundAt(EffectResources::soundGroup(L"zoravarPlucks")->pick(), where, depth, -0.25f, -0.1f);
    });
}

void BossInfiniChick::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    // Every enemy shot goes with it, the other boss's too.
    if (GameController* gc = GameController::find()) QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    clientOnly([&] { ChickRig::showDeath(*this, bodyScale, {10, 6, 3, {0xffff00ffu, 0xffff00ccu, 0xffff0080u}}); });
}
