// BulletMachineGun: the shared hit flash of the machine-gun kinds.
#include "BulletMachineGun.h"

#include "ClientEffects.h"
#include "EffectFlash.h"
#include "GameCall.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(BulletMachineGun, L"_f8ee8347", 0xf8ee8347, BulletFast::staticClass(),
                    (qelFactory<BulletMachineGun, BasicLink>))

using RpcMachineGunHit = GameCall<0xb4cfd1f8, 3, &BulletMachineGun::local_onCollideAtCall,
                                  gamecall::Pointer<CollisionCircle>, gamecall::Vector2>;
// The call carries the hit circle and the hit point; local_onCollideAtCall sets both z and depth
// to 0.
GAME_REGISTER_CALL(RpcMachineGunHit)

BulletMachineGun::BulletMachineGun() { damageKind = 0x40; }

void BulletMachineGun::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    // If hitsApplied has not moved across the base call, the base did not apply a hit, so there is
    // no flash.
    const int32_t before = hitsApplied;
    BulletFast::local_onCollideAt(circle, where, depth);
    if (hitsApplied == before) return;
    clientOnly([&] {
        if (!ClientEffects::detailOn()) return;
        // The Rev Arid ship switch picks between the two tints, to match the alternative streak
        // skins of A, B and C.
        const UColor tint = ClientEffects::revAridShip() ? 0xff0040ffu : 0xff80ffffu;
        // flashScale sizes the flash: 0.75, 1.0 and 1.25 for A, B and C.
        ClientEffects::add(ClientEffects::topLayer(), new EffectFlash(ClientEffects::skin(L"flareMy:0"), tint, where.x,
                                                                      where.y, depth, flashScale, 8.0));
    });
}
