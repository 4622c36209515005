// ZoravarMetal: the armoured chicken's settings and its aimed bolt.
#include "ZoravarMetal.h"

#include <cmath>

#include "BulletBolt4.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Global.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Sound.h"
#include "SoundGroup.h"

QEL_IMPLEMENT_CLASS(ZoravarMetal, L"_d6506f88", 0xd6506f88, Devirov::staticClass(), (qelFactory<ZoravarMetal, BasicLink>))

using RpcMetalAttack = GameCall<0x161fe943, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Int>;
GAME_REGISTER_CALL(RpcMetalAttack)

namespace {
constexpr float kZoravarMetalPi = 3.14159265358979323846f;
}

// Attacks come every 5 to 50 intervals. Hit points are 150 plus 150 per planet index, and points
// are 1500 plus 150 per planet index.
ZoravarMetal::ZoravarMetal() {
    flapSpeed = 2.0f;
    impactSounds = findResource<SoundGroup>(L"ricochets");
    attackIntervalMin = 5.0;
    attackIntervalMax = 50.0;
    baseHitPoints = 150;
    hitPointsPerPlanet = 150;
    basePoints = 1500;
    pointsPerPlanet = 150;
}

// Returns the base angle for a non-finite or zero offset. Otherwise it adds the angle difference
// toward the offset's direction, clamped to ±π/8 (a NaN difference counts as 0). For example, a
// difference of π/4 gives base + π/8.
float ZoravarMetal::aimAngle(float baseAngle, Vector d) {
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || (d.x == 0.0f && d.y == 0.0f)) return baseAngle;
    float lean = Global::angleDifference(baseAngle, std::atan2(d.y, d.x));
    if (std::isnan(lean)) lean = 0.0f;
    if (lean < -kZoravarMetalPi / 8) lean = -kZoravarMetalPi / 8;
    if (lean > kZoravarMetalPi / 8) lean = kZoravarMetalPi / 8;
    return baseAngle + lean;
}

// Places the launch point 10 units along the offset: d = (30, 40, 0) gives (6, 8, 0). For a zero
// or non-finite length, it uses 10 units along the aim instead.
Vector ZoravarMetal::launchOffset(Vector d, float aim) {
    const float l = d.length();
    if (!(l > 0.0f) || !std::isfinite(l)) return Vector(std::cos(aim), std::sin(aim), 0.0f) * 10.0f;
    return d * (10.0f / l);
}

// On the server, the bolt is aimed against the direction of travel (3π/2 without a controller) and
// leans at most π/8 toward a random ship. It starts 10 units out, at speed 128. The zap plays even
// when no ship was found.
void ZoravarMetal::local_attack(int32_t, Vector where, float depth) {
    serverOnly([&] {
        MyRootObject* root = MyRootObject::find();
        PlayerInfo* target = root ? root->findRandomPlayerInfo_local() : nullptr;
        PlayerObject* ship = target ? target->ship.get() : nullptr;
        if (!ship) return;
        // The offset includes the ship's z minus the attack depth, and that depth part is added to
        // the launch depth.
        const Vector d = ship->position - Vector(where.x, where.y, depth);
        GameController* gc = GameController::find();
        const float base = (gc ? gc->travelAngle.value : kZoravarMetalPi / 2) + kZoravarMetalPi;
        const float aim = aimAngle(base, d);
        const Vector offset = launchOffset(d, aim);
        BulletBolt4* bolt = registerNew(new BulletBolt4(), __func__, __FILE__, __LINE__);
        bolt->launch(Vector(where.x + offset.x, where.y + offset.y, 0.0f), depth + offset.z, aim, 128.0f);
        QelBase::rpcNetConstruct(bolt);
        QelBase::rpcNetPostConstruct(bolt);
        if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), bolt);
    });
    playSoundAt(findResource<Sound>(L"zap3"), where, depth, 0.0f, 0.0f);
}
