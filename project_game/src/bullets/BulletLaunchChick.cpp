// BulletLaunchChick: its looks, hit radius, feathers and cry, and its launch call.
#include "BulletLaunchChick.h"

#include "EffectKit.h"
#include "GameCall.h"
#include "QelMath.h"
#include "Quad.h"

QEL_IMPLEMENT_CLASS(BulletLaunchChick, L"_6d7b6945", 0x6d7b6945, Bullet::staticClass(),
                    (qelFactory<BulletLaunchChick, BasicLink>))

using RpcLaunchChickLaunch = GameCall<0xf88aed6d, 3, &BulletLaunchChick::local_launchCall, gamecall::Vector2,
                                     gamecall::Float16, gamecall::Float16>;
// launch packs the depth into the sent vector's z and local_launchCall takes the depth back from
// that z, while angle and speed travel as 16-bit floats, so a receiver gets them rounded.
GAME_REGISTER_CALL(RpcLaunchChickLaunch)

BulletLaunchChick::BulletLaunchChick() : BulletThrown(2.0f * QEL_PI) {
    // When the chick:0 skin is missing, the chick keeps the look the base gave it; the null
    // arguments leave the other transform parts as they are.
    if (Quad* look = EffectKit::skin(L"chick:0")) setTransform(look, nullptr, nullptr, nullptr, nullptr);
}

const BulletThrown::Traits& BulletLaunchChick::traits() const {
    // Built once, on the first call, and shared by every chick; the Zoravar kind has the same
    // layout with a first field of 20 and its own cry.
    static const Traits kTraits{10.0f, 6, 8, L"chickDies", false};
    return kTraits;
}

void BulletLaunchChick::launch(Vector where, float depth, float angle, float newSpeed) {
    // The only sender of this call; it reaches local_launchCall, which unpacks the depth from z
    // and passes it to local_launch.
    RpcLaunchChickLaunch::send(this, Vector(where.x, where.y, depth), angle, newSpeed);
}

void BulletLaunchChick::local_launch(Vector where, float depth, float angle, float newSpeed) {
    // launchTumbling in BulletThrown does the placing and the speed, so the chick and the Zoravar
    // follow the same launch path and differ only in traits and look.
    launchTumbling(where, depth, angle, newSpeed);
}
