// OutletCrazyBeam: its looks, sounds and damage kind.
#include "OutletCrazyBeam.h"

#include "EffectCrazyBeam.h"
#include "GameCall.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(OutletCrazyBeam, L"_e6e64166", 0xe6e64166, OutletContinuous::staticClass(), (qelFactory<OutletCrazyBeam, BasicLink>))

// Hits travel through the bullet's own collision call; this one is only kept in the registry.
using RpcOutletCrazyBeamCollideAt = GameCall<0x201ca817, 3, &Bullet::local_collideAtCall, gamecall::Pointer<CollisionCircle>,
                                   gamecall::Vector2>;
GAME_REGISTER_CALL(RpcOutletCrazyBeamCollideAt)

namespace {
EffectBeam* makeOutletCrazyBeamBody() { return new EffectCrazyBeam(); }
}  // namespace

OutletCrazyBeam::OutletCrazyBeam() {
    dress({0x10u, L"crazyBeamMiss", L"crazyBeamHit", L"flare4:1", 0, 2.0f, 0xffff0080u, &makeOutletCrazyBeamBody});
}

void OutletCrazyBeam::netPostReplicate() {
    OutletContinuous::netPostReplicate();
    clientOnly([&] {
        if (body) static_cast<EffectCrazyBeam*>(body)->setPower(power);
    });
}
