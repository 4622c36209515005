// OutletLightning: its looks, sounds and damage kind.
#include "OutletLightning.h"

#include "EffectLightning.h"
#include "GameCall.h"

QEL_IMPLEMENT_CLASS(OutletLightning, L"_f7283721", 0xf7283721, OutletContinuous::staticClass(), (qelFactory<OutletLightning, BasicLink>))

// Hits travel through the bullet's own collision call; this one is only kept in the registry.
using RpcOutletLightningCollideAt = GameCall<0xd5e96052, 3, &Bullet::local_collideAtCall, gamecall::Pointer<CollisionCircle>,
                                   gamecall::Vector2>;
GAME_REGISTER_CALL(RpcOutletLightningCollideAt)

namespace {
EffectBeam* makeOutletLightningBody() { return new EffectLightning(); }
}  // namespace

OutletLightning::OutletLightning() {
    dress({0x4u, L"lightningMiss", L"lightningHit", L"flareSmall:1", 0, 1.0f, 0xffffffffu, &makeOutletLightningBody});
}
