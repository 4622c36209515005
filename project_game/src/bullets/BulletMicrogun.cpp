// BulletMicrogun: constants and the hit flare with its sparks.
#include "BulletMicrogun.h"

#include <cmath>

#include "ClientEffects.h"
#include "EffectSparks.h"
#include "Flare.h"
#include "GameCall.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(BulletMicrogun, L"_6900bc8c", 0x6900bc8c, BulletFast::staticClass(),
                    (qelFactory<BulletMicrogun, BasicLink>))

using RpcMicrogunHit = GameCall<0xc4dd31bd, 3, &BulletMicrogun::local_onCollideAtCall,
                                gamecall::Pointer<CollisionCircle>, gamecall::Vector2>;
GAME_REGISTER_CALL(RpcMicrogunHit)

namespace {
// A float π for this file; only the sparks' spread of π/4 uses it.
constexpr float kBulletMicrogunPi = 3.14159265358979323846f;
}

BulletMicrogun::BulletMicrogun() {
    // Shares damageKind 0x40 with the machine-gun kinds, but deals 300 damage per hit.
    damageKind = 0x40;
    damage = 300;
    setStreakSkin(L"satelliteMicrogunBullet:0");
}

void BulletMicrogun::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    const int32_t before = hitsApplied;
    BulletFast::local_onCollideAt(circle, where, depth);
    // A hit the base did not apply leaves hitsApplied unchanged, so no flare or sparks appear.
    if (hitsApplied == before) return;
    clientOnly([&] {
        if (!ClientEffects::detailOn()) return;
        QelBase* layer = ClientEffects::topLayer();
        ClientEffects::add(layer, new Flare(0xff80ffffu, 0, where.x, where.y, depth, 1.0f, 8.0));
        // The angle runs from the target circle's centre to the hit point, so the sparks fly
        // outward, away from the target; a hit 5 units directly above the centre gives π/2.
        const float away = std::atan2(where.y - circle->centre.y, where.x - circle->centre.x);
        // Four sparks spread over π/4 around that outward angle.
        ClientEffects::add(layer, new EffectSparks(ClientEffects::skin(L"sparkB:0"), 4, where.x, where.y, depth, away,
                                                   kBulletMicrogunPi / 4.0f, 10.0f, 200.0f, 0.5f, 1.0f, 8.0));
    });
}
