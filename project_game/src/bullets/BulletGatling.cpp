// BulletGatling: constants and the white hit flare.
#include "BulletGatling.h"

#include "ClientEffects.h"
#include "Flare.h"
#include "GameCall.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(BulletGatling, L"_14543c6e", 0x14543c6e, BulletFast::staticClass(),
                    (qelFactory<BulletGatling, BasicLink>))

using RpcGatlingHit = GameCall<0xb3f3f81f, 3, &BulletGatling::local_onCollideAtCall,
                               gamecall::Pointer<CollisionCircle>, gamecall::Vector2>;
GAME_REGISTER_CALL(RpcGatlingHit)

BulletGatling::BulletGatling() {
    damageKind = 0x2;
    damage = 70;
    thicknessFactor = 0.5f;
    // Without muzzle clipping, clipStreak's tail cut is 0, so the whole streak shows from the
    // moment of launch.
    bMuzzleClipping = false;
    // Set last, after the constructor fields: until this copy, skinWidth is 0 and the streak has
    // no length.
    setStreakSkin(L"bulletGatling:0");
}

// local_onCollideAtCall passes depth 0, so the flare from a remote hit sits at depth 0.
void BulletGatling::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    const int32_t before = hitsApplied;
    BulletFast::local_onCollideAt(circle, where, depth);
    // A hit this peer has already applied makes no second flare.
    if (hitsApplied == before) return;
    clientOnly([&] {
        // The flare is drawn only with detail on; it is white and small, lasting 6.0.
        if (ClientEffects::detailOn())
            ClientEffects::add(ClientEffects::topLayer(), new Flare(0xffffffffu, 0, where.x, where.y, depth, 1.0f, 6.0));
    });
}
