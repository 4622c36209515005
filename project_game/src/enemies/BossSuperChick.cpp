// BossSuperChick: the chick rig at its largest, its flinch, feathers and death.
#include "BossSuperChick.h"

#include "ClientEffects.h"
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

QEL_IMPLEMENT_CLASS(BossSuperChick, L"_ed737ba8", 0xed737ba8, Enemy::staticClass(), (qelFactory<BossSuperChick, BasicLink>))

using RpcBossSuperChickConstruct = GameCall<0xecdcc210, 3, &Enemy::local_constructCall>;
using RpcBossSuperChickDamage =
    GameCall<0xfd4527ba, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>, gamecall::Vector2, gamecall::Bool>;
using RpcBossSuperChickDeath = GameCall<0x52ad57ee, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcBossSuperChickConstruct)
GAME_REGISTER_CALL(RpcBossSuperChickDamage)
GAME_REGISTER_CALL(RpcBossSuperChickDeath)

BossSuperChick::BossSuperChick() {
    // weakDamageMask is 4 here, where the shell pieces use 2. The drops are one gift and one each
    // of three foods, five random foods and ten of CARRY_FOOD0.
    resistantDamageMask = 0;
    weakDamageMask = 4;
    setCarried(CARRY_GIFT, 1, 1.0f);
    setCarried(CARRY_FOOD9, 1, 1.0f);
    setCarried(CARRY_FOOD8, 1, 1.0f);
    setCarried(CARRY_FOOD7, 1, 1.0f);
    setCarried(CARRY_FOODRANDOM, 5, 1.0f);
    setCarried(CARRY_FOOD0, 10, 1.0f);
}

BossSuperChick::~BossSuperChick() = default;

void BossSuperChick::construct() { RpcBossSuperChickConstruct::send(this); }

void BossSuperChick::local_construct() {
    Enemy::local_construct();
    // baseHitPoints is 0 unless set before local_construct runs.
    setHitPoints(baseHitPoints, -1);
    navigator->setOrientationMode(2);
    // The bob phase is drawn once from netRandom and sent to other peers through
    // netSerializeChildren as a half float, so every rig bobs in step.
    bobPhase = THEROLE->netRandom.getF(1.0f);
    ChickRig::addCircles(*this, 60.0f, 35.0f);
}

void BossSuperChick::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    packet->doFloat16(&bobPhase);
}

void BossSuperChick::tick(double total, double dt) {
    navigator->tick(total, dt);
    // The old phase is kept because ChickRig::pose advances bobPhase. Each squeak plays once, as
    // the phase passes 0.1 or 0.6 upward: going from 0.08 to 0.12 triggers the first one.
    const float oldPhase = bobPhase;
    ChickRig::pose(*this, *navigator.get(), bodyScale, bobPhase, hitReaction, dt);
    clientOnly([&] {
        if (oldPhase <= 0.1f && bobPhase > 0.1f)
            playSoundAt(EffectResources::sound(L"rubberSqueak1"), position, position.z, 0.0f, 0.0f);
        if (oldPhase <= 0.6f && bobPhase > 0.6f)
            playSoundAt(EffectResources::sound(L"rubberSqueak2"), position, position.z, 0.0f, 0.0f);
        // Only clients animate the rig; its parts are not replicated.
        rig.animate(bobPhase, hitReaction, total, dt);
    });
    Enemy::tick(total, dt);
}

void BossSuperChick::updateVisuals() {
    Enemy::updateVisuals();
    // The rig follows the body's Xform on every visual update, so setTransform moves it too.
    rig.follow(Xform);
}

void BossSuperChick::render() {
    // The rig is drawn before the body, so the body appears on top.
    rig.render();
    Enemy::render();
}

void BossSuperChick::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    Enemy::local_onDamageTaken(source, bKilled, where, depth);
    clientOnly([&] {
        // The flinch starts at 1 only on clients, where pose and animate use it; feathers fly on
        // every hit.
        hitReaction = 1.0f;
        rig.feathersOnHit(*this, where, depth, 4);
        if (!bKilled) playSoundAt(EffectResources::soundGroup(L"zoravarPlucks")->pick(), where, depth, 0.25f, 0.5f);
    });
}

void BossSuperChick::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    // Every shot the boss left behind goes with it, on every peer.
    if (GameController* gc = GameController::find()) QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    clientOnly([&] { showDeath(); });
}

// The death look takes the body scale and the counts and colours passed here.
void BossSuperChick::showDeath() { ChickRig::showDeath(*this, bodyScale, {10, 3, 1, {0xff0040ffu, 0xff0000ffu, 0xff000080u}}); }
