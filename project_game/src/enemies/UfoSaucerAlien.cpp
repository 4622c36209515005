// UfoSaucerAlien: its pilot and strength, the warning and the beam.
#include "UfoSaucerAlien.h"

#include "BulletTaperBlue.h"
#include "ClientEffects.h"
#include "EffectWarningBeam.h"
#include "GameCall.h"
#include "GameController.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(UfoSaucerAlien, L"_52967096", 0x52967096, Enemy::staticClass(),
                    (qelFactory<UfoSaucerAlien, BasicLink>))

using RpcUfoSaucerAlienConstruct = GameCall<0xfd71387e, 3, &Enemy::local_constructCall>;
// Registered; the enemy base's attack call is the one sent.
using RpcUfoSaucerAlienAttack = GameCall<0x41d87791, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Varint>;
GAME_REGISTER_CALL(RpcUfoSaucerAlienConstruct)
GAME_REGISTER_CALL(RpcUfoSaucerAlienAttack)

namespace {
constexpr float kUfoSaucerAlienPi = 3.14159265358979323846f;
}

// Both attack intervals are 0, and the header says such a saucer never attacks on a timer. Hit
// points are 1500 plus 250 per planet index; for example, index 2 gives 2000.
UfoSaucerAlien::UfoSaucerAlien() {
    setPilot(L"ufoPilot:0", L"ufoPilot:1");
    points = 9999;
    resistantDamageMask = 0x80;
    weakDamageMask = 0x04;
    attackIntervalMin = 0.0;
    attackIntervalMax = 0.0;
    setCarried(CARRY_COIN2, 1, 1.0f);
    baseHitPoints = 1500;
    hitPointsPerPlanet = 250;
}

// Sends the construct call that is registered above for this class.
void UfoSaucerAlien::construct() { RpcUfoSaucerAlienConstruct::send(this); }

// Kind 0 launches a blue taper beam from the given point at −π/2 and adds it to the enemy-shots
// layer when a controller exists. Kind −1 shows a client-only warning beam that follows the saucer
// for a life of 1.0. Any other kind does nothing.
void UfoSaucerAlien::local_attack(int32_t kind, Vector where, float depth) {
    GameController* gc = GameController::find();
    if (kind == 0) {
        BulletTaperBlue* beam = registerNew(new BulletTaperBlue(), "local_attack", __FILE__, __LINE__);
        beam->launch(this, Vector(where.x, where.y, 0.0f), depth, -kUfoSaucerAlienPi / 2, kUfoSaucerAlienPi / 16, 2.0, 0.25);
        QelBase::rpcNetConstruct(beam);
        QelBase::rpcNetPostConstruct(beam);
        if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), beam);
    } else if (kind == -1) {
        clientOnly([&] {
            EffectWarningBeam* warning = new EffectWarningBeam(ClientEffects::quad(L"warningBeam:0"), -0.25f);
            warning->follow(this);
            // Falls back to a height of 480 when no graphics object exists. The warning is then
            // scaled by the playfield scale, or by 1 without a controller.
            const int32_t screenHeight = theEngine->graphics ? theEngine->graphics->screenHeight : 480;
            warning->setLength(static_cast<float>(screenHeight));
            const Vector at(where.x, where.y, depth), turned(0.0f, 0.0f, -kUfoSaucerAlienPi / 2);
            const float s = gc ? gc->playfieldScale : 1.0f;
            const Vector scaled(s, s, 1.0f);
            warning->setTransform(nullptr, &at, &turned, &scaled, nullptr);
            warning->life = 1.0;
            warning->color = 0xffff8000u;
            ClientEffects::add(ClientEffects::bottomLayer(), warning);
        });
    }
}
