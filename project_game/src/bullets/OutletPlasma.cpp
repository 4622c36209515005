// OutletPlasma: its looks, sounds and damage kind.
#include "OutletPlasma.h"

#include "EffectPlasma.h"
#include "GameCall.h"

QEL_IMPLEMENT_CLASS(OutletPlasma, L"_e194cc5b", 0xe194cc5b, OutletContinuous::staticClass(), (qelFactory<OutletPlasma, BasicLink>))

// Hits travel through the bullet's own collision call; this one is only kept in the registry.
using RpcOutletPlasmaCollideAt = GameCall<0x1526c70c, 3, &Bullet::local_collideAtCall, gamecall::Pointer<CollisionCircle>,
                                   gamecall::Vector2>;
GAME_REGISTER_CALL(RpcOutletPlasmaCollideAt)

namespace {
EffectBeam* makeOutletPlasmaBody() { return new EffectPlasma(); }
}  // namespace

OutletPlasma::OutletPlasma() {
    dress({0x8u, L"plasmaMiss", L"plasmaHit", L"flareSmall:0", 0xffff80ffu, 1.0f, 0xffff00ffu, &makeOutletPlasmaBody});
}
