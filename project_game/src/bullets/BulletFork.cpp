// BulletFork: launch and straight flight.
#include "BulletFork.h"

#include "ClientEffects.h"
#include "GameCall.h"
#include "PlayerInfo.h"

QEL_IMPLEMENT_CLASS(BulletFork, L"_60e4ec1a", 0x60e4ec1a, Bullet::staticClass(), (qelFactory<BulletFork, BasicLink>))

using RpcForkLaunch = GameCall<0xe3aa5702, 3, &BulletFork::local_launchCall, gamecall::Pointer<PlayerInfo>,
                               gamecall::Vector2, gamecall::Float16>;
GAME_REGISTER_CALL(RpcForkLaunch)

BulletFork::BulletFork() {
    damageKind = 0x40;
    damage = 300;
    setTransform(ClientEffects::skin(L"bulletFork:0"), nullptr, nullptr, nullptr, nullptr);
}

void BulletFork::launch(PlayerInfo* owner, Vector where, float depth, float angle) {
    RpcForkLaunch::send(this, owner, Vector(where.x, where.y, depth), angle);
}

void BulletFork::local_launch(PlayerInfo* owner, Vector where, float depth, float angle) {
    // All launch state comes from launchAt. The speed stays at 512 unless a subclass changes it.
    launchAt(owner, where, depth, angle);
}

void BulletFork::tick(double total, double dt) {
    // At 512 units per second and dt 0.016, each tick moves the bullet about 8.2 units and tests
    // that way widened by HITRADIUS 8. Bullet::tick then runs the base's per-frame work.
    flyStraight(speed, HITRADIUS, dt, "BulletFork");
    Bullet::tick(total, dt);
}
