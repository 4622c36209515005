// Bullet: launch counting, the two collision calls and the hit rule shared by every projectile.
#include "Bullet.h"

#include <cmath>

#include "GameCall.h"
#include "ErrorManager.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(Bullet, L"_a276be48", 0xa276be48, GameObject::staticClass(), (qelFactory<Bullet, BasicLink>))

using RpcOnLaunch = GameCall<0x9ad3a8b0, 3, &Bullet::local_onLaunchCall, gamecall::Pointer<PlayerInfo>>;
using RpcCollide = GameCall<0x2c7607a4, 3, &Bullet::local_collideCall, gamecall::Pointer<CollisionCircle>>;
using RpcCollideAt = GameCall<0x22168979, 3, &Bullet::local_collideAtCall, gamecall::Pointer<CollisionCircle>,
                              gamecall::Vector2>;
GAME_REGISTER_CALL(RpcOnLaunch)
GAME_REGISTER_CALL(RpcCollide)
GAME_REGISTER_CALL(RpcCollideAt)

Bullet::Bullet() = default;

// Without a game controller there is no registry. forEachCandidate then visits nothing, so there
// is no hit.
QelBase* Bullet::targetRegistry(bool bPlayerShot) {
    GameController* gc = GameController::find();
    if (!gc) return nullptr;
    return bPlayerShot ? &gc->enemyCircles : &gc->playerCircles;
}

CollisionCircle* Bullet::firstOnPath(QelBase* registry, Vector from, Vector to, float extraRadius, float halfWidth,
                                     float* outShare) {
    CollisionCircle* first = nullptr;
    // A negative share means no meeting, and any share from 0 up to just below 2 can win. The
    // strict less-than keeps the earlier circle on a tie, and the visitor always answers false, so
    // every candidate is tested. Example: shares 0.7 then 0.3 pick the second circle; 0.3 then 0.3
    // keep the first.
    float best = 2.0f;
    forEachCandidate(registry, [&](CollisionCircle* c) {
        const float share = c->pathEntry(from, to, extraRadius, halfWidth);
        if (share >= 0.0f && share < best) {
            best = share;
            first = c;
        }
        return false;
    });
    // outShare is written only on a hit; on a miss the caller's value stays.
    if (first && outShare) *outShare = best;
    return first;
}

void Bullet::onLaunch(PlayerInfo* owner) {
    setPlayerOwner(owner);
    // The owner is set even when it is null. A shot is counted only for an owned bullet with
    // bCountsAsShot while a controller exists.
    if (bCountsAsShot && owner)
        if (GameController* gc = GameController::find()) gc->waveStats.shotsFired += 1;
}

void Bullet::collide(CollisionCircle* circle) { RpcCollide::send(this, circle); }

void Bullet::collideAt(CollisionCircle* circle, Vector where, float depth) {
    // The depth travels as the vector's z. local_collideAtCall reads it back from there and passes
    // a place with z 0.
    RpcCollideAt::send(this, circle, Vector(where.x, where.y, depth));
}

void Bullet::sendLaunch(PlayerInfo* owner) { RpcOnLaunch::send(this, owner); }

// The chain runs collide, then this handler, then collideAt, then local_onCollideAt. The second
// call carries this peer's own position and depth.
void Bullet::local_collideCall(CollisionCircle* circle) { collideAt(circle, position, position.z); }

void Bullet::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    // A second hit on a one-hit bullet can only come from a message that crossed or repeated the
    // first; applying it would count the damage twice.
    if (!circle || (bSingleHit && hitsApplied > 0)) return;
    hitsApplied += 1;
    // The damage the circle reports as done, not the bullet's own damage value, is added to the
    // owner's pendingDamage.
    const int32_t done = circle->applyDamage(this, damage, damageKind, where, depth);
    // Only the removal is kept to the server. The hit count, the damage and the wave statistics
    // run wherever this handler runs.
    serverOnly([&] {
        if (bDestroyOnImpact) bMarkedForDeletion = 1;
    });
    if (PlayerInfo* owner = playerOwner.get()) {
        if (GameController* gc = GameController::find()) gc->waveStats.shotsImpacted += 1;
        owner->pendingDamage += done;
    }
}

void Bullet::launchAt(PlayerInfo* owner, Vector where, float depth, float angle) {
    onLaunch(owner);
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    direction = angle;
    // The direction, its unit vector and the z rotation all come from one angle in radians.
    // Example: angle 0 gives a course of (1, 0, 0).
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    rotation.z = angle;
    updateVisuals();
}

void Bullet::flyStraight(float speed, float extraRadius, double dt, const char* file) {
    // The step is computed in double, then narrowed. Example: speed 300 and dt 0.016 give 4.8.
    // `from` keeps the start so that the whole way flown is tested.
    const float step = static_cast<float>(static_cast<double>(speed) * dt);
    const Vector from = position;
    position += directionVector * step;
    updateVisuals();
    // A hit runs on every peer from the shot's own place: on a client after this move too.
    markStepDone();
    serverOnly([&] {
        if (THEROLE && !THEROLE->isServer()) ErrorManager::assertFailed(L"THEROLE->isServer()", "tick", file, __LINE__);
        if (CollisionCircle* hit = firstOnPath(targetRegistry(true), from, position, extraRadius)) collide(hit);
        // Leaving view removes the bullet on the server even when it hit nothing.
        if (!isVisible()) bMarkedForDeletion = 1;
    });
}
