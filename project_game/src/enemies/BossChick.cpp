// BossChick: the small rig's pose, flinch, feathers and death.
#include "BossChick.h"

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

QEL_IMPLEMENT_CLASS(BossChick, L"_1e4237d9", 0x1e4237d9, Enemy::staticClass(), (qelFactory<BossChick, BasicLink>))

using RpcBossChickConstruct = GameCall<0x640e6101, 3, &Enemy::local_constructCall>;
using RpcBossChickDamage =
    GameCall<0xe11ed72b, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>, gamecall::Vector2, gamecall::Bool>;
using RpcBossChickDeath = GameCall<0x3258869f, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcBossChickConstruct)
GAME_REGISTER_CALL(RpcBossChickDamage)
GAME_REGISTER_CALL(RpcBossChickDeath)

BossChick::BossChick() {
    points = POINTS;
    resistantDamageMask = 0;
    weakDamageMask = 64;
    // After a first egg three seconds in, the server lays again at random within a quarter second
    // to three seconds.
    attackIntervalMin = 0.25;
    attackIntervalMax = 3.0;
    firstAttackDelay = 3.0;
    burstCount = 1;
    attackKind = 0;
    // Carries one power-up and ten of CARRY_FOOD0, each given 1.0.
    setCarried(CARRY_POWERUP, 1, 1.0f);
    setCarried(CARRY_FOOD0, 10, 1.0f);
}

BossChick::~BossChick() = default;

void BossChick::construct() { RpcBossChickConstruct::send(this); }

// bobPhase is a shared draw up to 1, so chicks built together bob out of step. It is replicated as
// a 16-bit float in netSerializeChildren.
void BossChick::local_construct() {
    Enemy::local_construct();
    setHitPoints(HIT_POINTS, -1);
    navigator->setOrientationMode(1);
    bobPhase = THEROLE->netRandom.getF(1.0f);
    ChickRig::addCircles(*this, 56.0f, 32.0f);
}

void BossChick::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    packet->doFloat16(&bobPhase);
}

// The navigator moves first so the pose reads this tick's placement. The pose runs on every peer
// and the rig's animation only on clients, both before Enemy::tick.
void BossChick::tick(double total, double dt) {
    navigator->tick(total, dt);
    ChickRig::pose(*this, *navigator.get(), bodyScale, bobPhase, hitReaction, dt);
    clientOnly([&] { rig.animate(bobPhase, hitReaction, total, dt); });
    Enemy::tick(total, dt);
}

// The rig follows the transform the base update has just refreshed.
void BossChick::updateVisuals() {
    Enemy::updateVisuals();
    rig.follow(Xform);
}

// The rig draws before the enemy's own rendering.
void BossChick::render() {
    rig.render();
    Enemy::render();
}

// The base handles the hit first. On clients hitReaction jumps to 1 for the pose and animation to
// work from, feathersOnHit is given a count of 3, and a killing hit skips the pluck sound.
void BossChick::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    Enemy::local_onDamageTaken(source, bKilled, where, depth);
    clientOnly([&] {
        hitReaction = 1.0f;
        rig.feathersOnHit(*this, where, depth, 3);
        if (!bKilled) playSoundAt(EffectResources::soundGroup(L"zoravarPlucks")->pick(), where, depth, -0.25f, -0.1f);
    });
}

void BossChick::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    // Every peer deletes all enemy shots; only the death show is client-only.
    if (GameController* gc = GameController::find()) QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    clientOnly([&] { ChickRig::showDeath(*this, bodyScale, {6, 5, 0, {0xffff00ffu, 0xffff00ccu, 0xffff0080u}}); });
}
