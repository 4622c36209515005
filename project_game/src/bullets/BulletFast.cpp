// BulletFast: launch, flight, the server's ray test, retirement and the clients' streak clipping.
#include "BulletFast.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "PlayerInfo.h"
#include "Quad.h"
#include "RoleBlocks.h"
#include "StripSkin.h"

QEL_IMPLEMENT_CLASS(BulletFast, L"_60e4b0b6", 0x60e4b0b6, Bullet::staticClass(), (qelFactory<BulletFast, BasicLink>))

using RpcFastLaunch = GameCall<0x6dad8e9e, 3, &BulletFast::local_launchCall, gamecall::Pointer<PlayerInfo>,
                               gamecall::Vector2, gamecall::Float16, gamecall::Float16>;
using RpcHitDistance = GameCall<0xf4e3cd2e, 3, &BulletFast::local_setHitDistance, gamecall::Float16>;
GAME_REGISTER_CALL(RpcFastLaunch)
GAME_REGISTER_CALL(RpcHitDistance)

BulletFast::BulletFast() {
    // The streak flies on past its hit until it has sunk into the target (see tick), so an impact
    // must not destroy it.
    bDestroyOnImpact = false;
    streak = new StripSkin();
    // pSkin and streak are the same object, so each crop that clipStreak makes on streak changes
    // what is drawn.
    pSkin = streak;
    bOwnsSkin = true;
}

// Returns 0 until setStreakSkin has copied a source in; clipStreak then does nothing, and findHit
// tests only the way flown.
float BulletFast::skinWidth() const { return streak && streak->source ? streak->source->width : 0.0f; }

void BulletFast::setStreakSkin(const UString& name) {
    streak->copySkin(ClientEffects::quad(name));
    updateVisuals();
}

void BulletFast::launch(PlayerInfo* owner, Vector where, float depth, float angle, float newSpeed) {
    // The depth rides in the vector's z; local_launchCall splits it back out before calling
    // local_launch.
    RpcFastLaunch::send(this, owner, Vector(where.x, where.y, depth), angle, newSpeed);
}

void BulletFast::sendHitDistance(float distance) { RpcHitDistance::send(this, distance); }

void BulletFast::local_launch(PlayerInfo* owner, Vector where, float depth, float angle, float newSpeed) {
    onLaunch(owner);
    // This picks which registry findHit searches (targetRegistry(bPlayerShot)); it is not sent, so
    // netSerializeChildren rebuilds it when reading.
    bPlayerShot = playerOwner.get() != nullptr;
    direction = angle;
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    speed = newSpeed;
    velocity = directionVector * speed;
    rotation.z = angle;
    updateVisuals();
    // The length scales by streakScale and the thickness by streakScale times thicknessFactor:
    // with streakScale 1 and the Gatling's 0.5, the streak is drawn at half its skin's height.
    scale = Vector(streakScale, streakScale * thicknessFactor, streakScale);
    updateVisuals();
}

void BulletFast::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    packet->doVector2(&velocity);
    packet->doFloat16(&hitDistance);
    packet->doFloat16(&distanceTravelled);
    packet->doFloat16(&speed);
    // Rebuilt from the owner the base has just read, so clients pick the same registry the server
    // used.
    if (packet->isReading()) bPlayerShot = playerOwner.get() != nullptr;
}

void BulletFast::tick(double total, double dt) {
    const float before = distanceTravelled;
    // distanceTravelled is kept apart from position: at speed 1000 and dt 0.016 it grows by 16.
    // hitDistance and both clip cuts are measured against it.
    distanceTravelled = static_cast<float>(distanceTravelled + static_cast<double>(speed) * dt);
    position.x += static_cast<float>(velocity.x * dt);
    position.y += static_cast<float>(velocity.y * dt);
    position.z += static_cast<float>(velocity.z * dt);
    updateVisuals();
    serverOnly([&] {
        if (!isVisible()) bMarkedForDeletion = 1;
        // After a hit the bullet lives until its tail has passed the hit point: with hitDistance
        // 500, streakScale 1 and a skin width of 64, it is deleted once distanceTravelled exceeds
        // 564.
        if (bHasHit && distanceTravelled > hitDistance + streakScale * skinWidth()) bMarkedForDeletion = 1;
        // Also on the way out of view: this frame's way may have crossed a circle on the playfield.
        if (!bHasHit) findHit(distanceTravelled - before);
    });
    // Clients only crop the streak. Hits are decided on the server, and hitDistance reaches
    // clients through sendHitDistance and serialization.
    clientOnly([&] { clipStreak(); });
    Bullet::tick(total, dt);
}

void BulletFast::findHit(float step) {
    if (THEROLE && !THEROLE->isServer()) ErrorManager::assertFailed(L"THEROLE->isServer()", __func__, __FILE__, __LINE__);
    // The front of the streak, and at least the way flown since the last frame: at a low frame
    // rate a step is longer than the streak, and a shorter test would leave gaps in the path.
    const float length = std::min(std::max(rayFraction * streakScale * skinWidth(), step), distanceTravelled);
    const Vector tail = position - directionVector * length;
    float share = 0.0f;
    CollisionCircle* hit = firstOnPath(targetRegistry(bPlayerShot), tail, position, 0.0f, streakScale * rayWidth * 0.5f, &share);
    if (!hit) return;
    // share is the fraction of the way from tail to position where the circle is met. With
    // distanceTravelled 300, length 51.2 and share 0.5, the sent hit distance is 274.4 from the
    // launch.
    const float best = share * length;
    sendHitDistance(distanceTravelled - length + best);
    const Vector at = tail + directionVector * best;
    collideAt(hit, Vector(at.x, at.y, 0.0f), at.z);
    // Set last, so the next ticks skip findHit and only wait for the streak to sink in.
    bHasHit = true;
}

void BulletFast::clipStreak() {
    const float width = skinWidth();
    // Guards the divisions below and skips a streak with no skin yet.
    if (width <= 0.0f || streakScale == 0.0f) return;
    // The tail cut hides the part of the streak behind the muzzle: width 64, distanceTravelled 20
    // and streakScale 1 cut 44. The cut goes negative once the bullet has flown farther than the
    // streak is long.
    const float tailCut = bMuzzleClipping ? width - distanceTravelled / streakScale : 0.0f;
    // Before a hit, hitDistance is still 99999, so this cut is negative until the hit distance
    // arrives.
    const float headCut = bHitClipping ? (distanceTravelled - hitDistance) / streakScale : 0.0f;
    streak->cropHorizontal(tailCut, headCut);
}
