// UfoSaucerChick: its pilot, strength and drops, the two bolts and the chick's bail-out.
#include "UfoSaucerChick.h"

#include "BulletBolt1A.h"
#include "Chick.h"
#include "ClientEffects.h"
#include "GameCall.h"
#include "GameController.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(UfoSaucerChick, L"_52b86fcf", 0x52b86fcf, Enemy::staticClass(),
                    (qelFactory<UfoSaucerChick, BasicLink>))

using RpcUfoSaucerChickConstruct = GameCall<0x650252f7, 3, &Enemy::local_constructCall>;
// Registered; the enemy base's death and attack calls are the ones sent.
using RpcUfoSaucerChickDeath = GameCall<0x169b8315, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcUfoSaucerChickAttack = GameCall<0xe08dfcaa, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Varint>;
GAME_REGISTER_CALL(RpcUfoSaucerChickConstruct)
GAME_REGISTER_CALL(RpcUfoSaucerChickDeath)
GAME_REGISTER_CALL(RpcUfoSaucerChickAttack)

namespace {
constexpr float kUfoSaucerChickPi = 3.14159265358979323846f;
}

// The timed attacks come every 5 to 20 intervals. Hit points are 500 plus 200 per planet index.
UfoSaucerChick::UfoSaucerChick() {
    setPilot(L"ufoPilot:2", L"ufoPilot:3");
    points = 2500;
    resistantDamageMask = 0x80;
    weakDamageMask = 0x08;
    attackIntervalMin = 5.0;
    attackIntervalMax = 20.0;
    carryPilotDrops();
    baseHitPoints = 500;
    hitPointsPerPlanet = 200;
}

void UfoSaucerChick::construct() { RpcUfoSaucerChickConstruct::send(this); }

// Only kind 0 fires. The base angle is the travel angle plus π, which is 3π/2 without a
// controller. The loop gives i = 0 → b − π/16 and i = 1 → b + π/16, a fan of π/8. At a playfield
// scale of 1.5, boltSpeed gives 225.
void UfoSaucerChick::local_attack(int32_t kind, Vector where, float depth) {
    if (kind != 0) return;
    GameController* gc = GameController::find();
    const float b = (gc ? gc->travelAngle.value : kUfoSaucerChickPi / 2) + kUfoSaucerChickPi;
    const float speed = boltSpeed(gc ? gc->playfieldScale : 1.0f);
    for (int32_t i = 0; i < 2; ++i) {
        BulletBolt1A* bolt = registerNew(new BulletBolt1A(), "local_attack", __FILE__, __LINE__);
        bolt->launch(Vector(where.x, where.y, 0.0f), depth, b + static_cast<float>(i) * kUfoSaucerChickPi / 8 - kUfoSaucerChickPi / 16, speed);
        QelBase::rpcNetConstruct(bolt);
        QelBase::rpcNetPostConstruct(bolt);
        if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), bolt);
    }
    // The zap plays outside any role block, so it sounds wherever this attack runs.
    playSoundAt(ClientEffects::sound(L"zap4"), Vector(where.x, where.y, depth), depth, 0.0f, 0.0f);
}

// The saucer's own death runs first, so the wreck is created before the chick is built,
// constructed, admitted and sent off.
void UfoSaucerChick::local_onDeath(GameObject* killer) {
    UfoSaucer::local_onDeath(killer);
    serverOnly([&] {
        Chick* pilot = registerNew(new Chick(), "local_onDeath", __FILE__, __LINE__);
        pilot->construct();
        admitPilot(pilot);
        sendPilotOff(pilot, "local_onDeath");
    });
}
