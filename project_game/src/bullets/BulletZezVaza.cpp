// BulletZezVaza: constants, the alternative look and the hit flash.
#include "BulletZezVaza.h"

#include "ClientEffects.h"
#include "EffectFlash.h"
#include "GameCall.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(BulletZezVaza, L"_6a28ec80", 0x6a28ec80, BulletFast::staticClass(),
                    (qelFactory<BulletZezVaza, BasicLink>))

using RpcZezVazaHit = GameCall<0x52ff5331, 3, &BulletZezVaza::local_onCollideAtCall,
                               gamecall::Pointer<CollisionCircle>, gamecall::Vector2>;
GAME_REGISTER_CALL(RpcZezVazaHit)

BulletZezVaza::BulletZezVaza() {
    // The kind of damage this bullet deals.
    damageKind = 0x2;
    damage = 50;
    setStreakSkin(L"bulletMachineGun:5");
}

void BulletZezVaza::netPostReplicate() {
    BulletFast::netPostReplicate();
    // Swaps the streak once, after replication, when the Rev Arid switch is on.
    if (ClientEffects::revAridShip()) setStreakSkin(L"bulletMachineGun:2");
}

void BulletZezVaza::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    // When the base handler applied no hit, nothing is shown.
    const int32_t before = hitsApplied;
    BulletFast::local_onCollideAt(circle, where, depth);
    if (hitsApplied == before) return;
    clientOnly([&] {
        // Unlike the thick laser, the flash needs detail on.
        if (!ClientEffects::detailOn()) return;
        // The tint swaps with the same switch as the streak.
        const UColor tint = ClientEffects::revAridShip() ? 0xff80ffffu : 0xff0040ffu;
        ClientEffects::add(ClientEffects::topLayer(),
                           new EffectFlash(ClientEffects::skin(L"flareMy:0"), tint, where.x, where.y, depth, 1.0f, 8.0));
    });
}
