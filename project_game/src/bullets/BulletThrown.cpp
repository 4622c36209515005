// BulletThrown: the straight flight, the server's hit test and retirement, the clients' spin,
// feathers and cry.
#include "BulletThrown.h"

#include <cmath>

#include "ClientEffects.h"
#include "EffectFeathers.h"
#include "EffectKit.h"
#include "GameController.h"
#include "Packet.h"
#include "Qel.h"
#include "QelMath.h"
#include "RoleBlocks.h"

namespace {
// Scales a draw from the engine's generator by 1/65536.
float thrownUnit() { return static_cast<float>(nextRandom()) / 65536.0f; }
}  // namespace

BulletThrown::BulletThrown(float spinBase) {
    // The low bit of a draw picks the spin's sign.
    const float sign = (nextRandom() & 1u) ? 1.0f : -1.0f;
    // A size from base to twice base, as the header states.
    spin = sign * (spinBase + spinBase * thrownUnit());
}

bool BulletThrown::movingAwayFrom(const PlayRect& view, Vector at, Vector heading) {
    // For example, a point right of the view with heading.x 0 counts as moving away, since it runs
    // along the edge it is beyond.
    return (at.x > view.right && heading.x >= 0.0f) || (at.x < view.left && heading.x <= 0.0f) ||
           (at.y > view.top && heading.y >= 0.0f) || (at.y < view.bottom && heading.y <= 0.0f);
}

// Unlike Egg, sets no rotation: the spin turns the sprite.
void BulletThrown::launchTumbling(Vector where, float depth, float angle, float newSpeed) {
    onLaunch(nullptr);
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    direction = angle;
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    speed = newSpeed;
    clientOnly([&] {
        if (const wchar_t* cry = traits().cry) playSoundAt(EffectKit::pick(cry), position, position.z, 0.0f, 0.2f);
    });
}

void BulletThrown::tick(double total, double dt) {
    // At speed 300 and dt 0.02 it moves 6 units.
    position += directionVector * static_cast<float>(static_cast<double>(speed) * dt);
    updateVisuals();
    markStepDone();   // a hit runs on a client after its own move too
    serverOnly([&] {
        const Traits& t = traits();
        forEachCandidate(targetRegistry(false), [&](CollisionCircle* c) {
            if (!c->sweptHitsPoint(position, t.hitRadius)) return false;
            collide(c);
            return true;
        });
        // It stays while it is visible.
        if (isVisible()) return;
        if (!t.bLeavesOnlyOutward) {
            bMarkedForDeletion = 1;
            return;
        }
        // Thrown in from outside, it must cross the view before it may go.
        GameController* gc = GameController::find();
        // Without a controller it is also retired.
        if (!gc || movingAwayFrom(gc->playfieldRect, position, directionVector)) bMarkedForDeletion = 1;
    });
    clientOnly([&] {
        // The spin is local, so clients show different turns.
        rotation.z += static_cast<float>(static_cast<double>(spin) * dt);
        updateVisuals();
        shedFeathers(dt);
    });
    Bullet::tick(total, dt);
}

void BulletThrown::shedFeathers(double dt) {
    const Traits& t = traits();
    if (t.featherType < 0 || !ClientEffects::detailOn()) return;
    trailTimer += dt;
    // Every trailInterval (0.05 s) there is a 1-in-featherOdds chance of 1 to 3 feathers.
    if (trailTimer < trailInterval) return;
    // Reset to 0 rather than reduced, so leftover time is dropped.
    trailTimer = 0.0;
    if (nextRandom() % t.featherOdds != 0) return;
    const uint32_t count = 1 + nextRandom() % 3;
    for (uint32_t i = 0; i < count; ++i) {
        const float angle = 2.0f * QEL_PI * thrownUnit();
        // Feathers land 25 to 50 units away, at a random angle.
        const float distance = 25.0f + 25.0f * thrownUnit();
        ClientEffects::add(ClientEffects::bottomLayer(),
                           new EffectFeathers(t.featherType, position, position.z, angle, distance));
    }
}

void BulletThrown::serializeSpeed(Packet* packet) {
    packet->doFloat16(&speed);
    // A non-finite speed marks the whole packet broken.
    if (packet->isReading() && !std::isfinite(speed)) packet->markBroken();
}

void BulletThrown::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    serializeSpeed(packet);
}
