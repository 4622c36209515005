// BulletLaunchZoravar: its looks, hit radius, feathers and cry, and its launch call.
#include "BulletLaunchZoravar.h"

#include "EffectKit.h"
#include "GameCall.h"
#include "QelMath.h"
#include "Quad.h"

QEL_IMPLEMENT_CLASS(BulletLaunchZoravar, L"_b9fadbf8", 0xb9fadbf8, Bullet::staticClass(),
                    (qelFactory<BulletLaunchZoravar, BasicLink>))

using RpcLaunchZoravarLaunch = GameCall<0x6910a4e0, 3, &BulletLaunchZoravar::local_launchCall, gamecall::Vector2,
                                     gamecall::Float16, gamecall::Float16>;
// launch packs the depth into the sent vector's z, and local_launchCall reads it back from there;
// angle and speed travel as 16-bit floats and arrive rounded.
GAME_REGISTER_CALL(RpcLaunchZoravarLaunch)

BulletLaunchZoravar::BulletLaunchZoravar() : BulletThrown(2.0f * QEL_PI) {
    // Without the zoravarLaunch:0 skin the bullet keeps its base look; the null arguments leave
    // position, rotation and scale alone.
    if (Quad* look = EffectKit::skin(L"zoravarLaunch:0")) setTransform(look, nullptr, nullptr, nullptr, nullptr);
}

const BulletThrown::Traits& BulletLaunchZoravar::traits() const {
    // Built once and shared by every instance; its first field is 20, double the chick's 10, and
    // its cry is zoravarDies.
    static const Traits kTraits{20.0f, 3, 10, L"zoravarDies", false};
    return kTraits;
}

void BulletLaunchZoravar::launch(Vector where, float depth, float angle, float newSpeed) {
    RpcLaunchZoravarLaunch::send(this, Vector(where.x, where.y, depth), angle, newSpeed);
}

void BulletLaunchZoravar::local_launch(Vector where, float depth, float angle, float newSpeed) {
    // The placing and speed come from BulletThrown's launchTumbling, the same path the chick uses.
    launchTumbling(where, depth, angle, newSpeed);
}
