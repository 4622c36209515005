// BulletIon: launch, acceleration, the server's test of the way flown and the hit sparks.
#include "BulletIon.h"

#include <cmath>

#include "ClientEffects.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "PlayerInfo.h"
#include "RoleBlocks.h"
#include "SparkBurst.h"

QEL_IMPLEMENT_CLASS(BulletIon, L"_7f0ebe8e", 0x7f0ebe8e, Bullet::staticClass(), (qelFactory<BulletIon, BasicLink>))

using RpcIonLaunch = GameCall<0x05468df6, 3, &BulletIon::local_launchCall, gamecall::Pointer<PlayerInfo>,
                              gamecall::Vector2, gamecall::Float16>;
using RpcIonCollideAt = GameCall<0xf4d7d83f, 3, &BulletIon::local_onCollideAtCall, gamecall::Pointer<CollisionCircle>,
                                 gamecall::Vector2>;
GAME_REGISTER_CALL(RpcIonLaunch)
GAME_REGISTER_CALL(RpcIonCollideAt)

namespace {
constexpr float kTwoPi = 6.2831853f;
}

BulletIon::BulletIon() {
    damageKind = 0x2;
    damage = 100;
    setTransform(ClientEffects::skin(L"bulletIon:0"), nullptr, nullptr, nullptr, nullptr);
}

void BulletIon::launch(PlayerInfo* owner, Vector where, float depth, float angle) {
    RpcIonLaunch::send(this, owner, Vector(where.x, where.y, depth), angle);
}

void BulletIon::local_launch(PlayerInfo* owner, Vector where, float depth, float angle) {
    launchAt(owner, where, depth, angle);
}

void BulletIon::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    packet->doFloat(&speed);
    if (packet->isReading() && !std::isfinite(speed)) packet->markBroken();
}

void BulletIon::tick(double total, double dt) {
    speed = static_cast<float>(speed + static_cast<double>(acceleration) * dt);
    const float step = static_cast<float>(speed * dt);
    const Vector from = position;
    position.x += directionVector.x * step;
    position.y += directionVector.y * step;
    position.z += directionVector.z * step;
    updateVisuals();
    // A hit runs on every peer from the shot's own place: on a client after this move too.
    markStepDone();
    serverOnly([&] {
        if (THEROLE && !THEROLE->isServer()) ErrorManager::assertFailed(L"THEROLE->isServer()", __func__, __FILE__, __LINE__);
        // The way flown this frame counts before the bullet leaves: it may cross a circle on the
        // playfield before it ends out of view.
        if (CollisionCircle* hit = firstOnPath(targetRegistry(true), from, position, hitRadius)) collide(hit);
        if (!isVisible()) bMarkedForDeletion = 1;
    });
    Bullet::tick(total, dt);
}

void BulletIon::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    const int32_t before = hitsApplied;
    Bullet::local_onCollideAt(circle, where, depth);
    if (hitsApplied == before) return;   // a hit this peer already had
    clientOnly([&] {
        if (!ClientEffects::detailOn()) return;
        ClientEffects::add(ClientEffects::topLayer(),
                           new SparkBurst(3, 0, where.x, where.y, depth, 50.0f, 100.0f, 0.0f, kTwoPi, 0.5, 0.4f));   // two seconds of sparks
    });
}
