// BulletThickLaser: constants and the large hit flash (made whatever the detail setting).
#include "BulletThickLaser.h"

#include "ClientEffects.h"
#include "EffectFlash.h"
#include "GameCall.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(BulletThickLaser, L"_0a39846d", 0x0a39846d, BulletFast::staticClass(),
                    (qelFactory<BulletThickLaser, BasicLink>))

using RpcThickLaserHit = GameCall<0xb56d519e, 3, &BulletThickLaser::local_onCollideAtCall,
                                  gamecall::Pointer<CollisionCircle>, gamecall::Vector2>;
GAME_REGISTER_CALL(RpcThickLaserHit)

BulletThickLaser::BulletThickLaser() {
    damage = 1;
    // The band's width, within which the players' circles are hit.
    rayWidth = 32.0f;
    streakScale = 3.0f;
    setStreakSkin(L"thickLaserRed:0");
}

// Compares hitsApplied before and after the base handler; when the base call applied no hit, it
// returns with no flash.
void BulletThickLaser::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    const int32_t before = hitsApplied;
    BulletFast::local_onCollideAt(circle, where, depth);
    if (hitsApplied == before) return;
    clientOnly([&] {
        // Drawn whatever the detail setting, at 3 times streakScale, which is 9 here.
        ClientEffects::add(ClientEffects::topLayer(), new EffectFlash(ClientEffects::skin(L"flareMy:1"), 0xffffffffu,
                                                                      where.x, where.y, depth, 3.0f * streakScale, 0.75));
    });
}
