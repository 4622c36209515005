// BulletDroppings: launch, straight fall, hit test and the frame cycle.
#include "BulletDroppings.h"

#include <cmath>

#include "FindResource.h"
#include "GameCall.h"
#include "Qel.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Texture.h"

// Registers the droppings as a subclass of Bullet, with a factory that builds it with a BasicLink.
QEL_IMPLEMENT_CLASS(BulletDroppings, L"_562c6bbe", 0x562c6bbe, Bullet::staticClass(),
                    (qelFactory<BulletDroppings, BasicLink>))

using RpcDroppingsLaunch = GameCall<0xd8d15226, 3, &BulletDroppings::local_launchCall, gamecall::Vector2,
                                    gamecall::Float16, gamecall::Float16>;
// The launch travels as position with depth, angle and speed and arrives at local_launchCall.
GAME_REGISTER_CALL(RpcDroppingsLaunch)

BulletDroppings::BulletDroppings() {
    // Looked up once here, so the tick only indexes it.
    frames = findResource<Texture>(L"bulletDroppings");
    // A random start phase, so droppings released together show different frames.
    phase = static_cast<float>(nextRandom()) / 65536.0f;
    // The debug skin stays until a client tick finds a frame to show.
    pSkin = findResource<Skin>(L"debugGroup:0");
}

// Example: 3 frames at phase 0.5 give 1.5, so frame 1; phase 1.0 gives 3, clamped to 2.
int32_t BulletDroppings::frameAt(float phase, int32_t frames) {
    if (frames <= 0) return -1;
    int32_t index = static_cast<int32_t>(static_cast<float>(frames) * phase);
    if (index > frames - 1) index = frames - 1;
    if (index < 0) index = 0;
    return index;
}

void BulletDroppings::launch(Vector xy, float depth, float angle, float newSpeed) {
    RpcDroppingsLaunch::send(this, Vector(xy.x, xy.y, depth), angle, newSpeed);
}

void BulletDroppings::local_launch(Vector xy, float depth, float angle, float newSpeed) {
    launchAt(nullptr, xy, depth, angle);
    speed = newSpeed;
}

void BulletDroppings::tick(double total, double dt) {
    // Falls speed times dt along the launch direction each tick.
    position = position + directionVector * (speed * static_cast<float>(dt));
    updateVisuals();
    markStepDone();   // a hit runs on a client after its own move too
    serverOnly([&] {
        forEachCandidate(targetRegistry(false), [&](CollisionCircle* circle) {
            // A fixed radius of 8, with no size scaling.
            if (!circle->sweptHitsPoint(position, HIT_RADIUS)) return false;
            collide(circle);
            return true;
        });
        if (!isVisible()) bMarkedForDeletion = 1;
    });
    clientOnly([&] {
        // Adding dt directly makes one cycle a second: 0.95 plus 0.1 wraps to 0.05.
        phase = std::fmod(phase + static_cast<float>(dt), 1.0f);
        if (phase < 0.0f) phase += 1.0f;
        // A missing texture counts as zero frames, so frameAt answers -1 and the skin is kept.
        const int32_t n = frames ? static_cast<int32_t>(frames->skins.size()) : 0;
        const int32_t index = frameAt(phase, n);
        if (index < 0) return;   // an empty texture: keep the skin there is
        Skin* wanted = frames->skins[static_cast<size_t>(index)];
        if (wanted != pSkin) {
            pSkin = wanted;
            updateVisuals();
        }
    });
    Bullet::tick(total, dt);
}

void BulletDroppings::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    // Only the speed is added to the base fields.
    packet->doFloat16(&speed);
}
