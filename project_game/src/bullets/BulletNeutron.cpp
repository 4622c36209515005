// BulletNeutron: launch, straight flight and the hit's vent.
#include "BulletNeutron.h"

#include "ClientEffects.h"
#include "EffectVent.h"
#include "GameCall.h"
#include "PlayerInfo.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(BulletNeutron, L"_38972a33", 0x38972a33, Bullet::staticClass(),
                    (qelFactory<BulletNeutron, BasicLink>))

using RpcNeutronLaunch = GameCall<0xd7ffdddb, 3, &BulletNeutron::local_launchCall, gamecall::Pointer<PlayerInfo>,
                                  gamecall::Vector2, gamecall::Float16>;
// Hits travel through the base's collision call; this one is registered so that every peer's
// registry holds the same classes.
using RpcNeutronCollideAt = GameCall<0x5b24b564, 3, &BulletNeutron::local_onCollideAtCall,
                                     gamecall::Pointer<CollisionCircle>, gamecall::Vector2>;
// The launch call carries the owner, the position with the depth in z, and the angle; there is no
// speed, because each class flies at its own speed field.
GAME_REGISTER_CALL(RpcNeutronLaunch)
GAME_REGISTER_CALL(RpcNeutronCollideAt)

namespace {
// A full turn as a float; it sets both the vent's random start angle and its sweep.
constexpr float kNeutronTwoPi = 6.2831853f;
}

BulletNeutron::BulletNeutron() {
    damageKind = 0x8;
    // The base damage; NeutronA and NeutronB overwrite it with 300 and 500.
    damage = 175;
    // The base look is frame 0; A and B replace it with frames 1 and 2.
    setTransform(ClientEffects::skin(L"bulletNeutron:0"), nullptr, nullptr, nullptr, nullptr);
}

void BulletNeutron::launch(PlayerInfo* owner, Vector where, float depth, float angle) {
    RpcNeutronLaunch::send(this, owner, Vector(where.x, where.y, depth), angle);
}

void BulletNeutron::local_launch(PlayerInfo* owner, Vector where, float depth, float angle) {
    // launchAt takes the owner, so a hit can be credited to that player.
    launchAt(owner, where, depth, angle);
}

void BulletNeutron::tick(double total, double dt) {
    // flyStraight reads the speed and hitRadius fields, so A and B fly faster and hit wider
    // without overriding tick; the move is done before the base tick runs.
    flyStraight(speed, hitRadius, dt, "BulletNeutron");
    Bullet::tick(total, dt);
}

void BulletNeutron::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    const int32_t before = hitsApplied;
    Bullet::local_onCollideAt(circle, where, depth);
    if (hitsApplied == before) return;   // a hit this peer already had
    clientOnly([&] {
        if (!ClientEffects::detailOn()) return;
        // One green vent per applied hit, starting at a random angle in a full turn and sweeping a
        // whole turn.
        ClientEffects::add(ClientEffects::topLayer(),
                           new EffectVent(1, 0xff00ff80u, where.x, where.y, depth, 50.0f, 100.0f,
                                          kNeutronTwoPi * ClientEffects::random01(), kNeutronTwoPi, 1.0));
    });
}
