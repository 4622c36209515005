// BulletBolt: launch, flight, the server's swept hit test and visibility, the clients' frames.
#include "BulletBolt.h"

#include <cmath>

#include "ClientEffects.h"
#include "GameCall.h"
#include "Packet.h"
#include "RoleBlocks.h"
#include "Texture.h"

// Registers BulletBolt as a subclass of Bullet, with a factory that builds it with a BasicLink.
QEL_IMPLEMENT_CLASS(BulletBolt, L"_60e2b9d9", 0x60e2b9d9, Bullet::staticClass(), (qelFactory<BulletBolt, BasicLink>))

using RpcBoltLaunch = GameCall<0x81379f81, 3, &BulletBolt::local_launchCall, gamecall::Vector2, gamecall::Float16,
                               gamecall::Float16>;
// The launch travels as position, angle and speed; a receiver runs local_launchCall, which hands
// them on to local_launch.
GAME_REGISTER_CALL(RpcBoltLaunch)

BulletBolt::BulletBolt() {
    // Each bolt starts at its own point in the frame cycle, so bolts fired together do not change
    // frames in step.
    animationPhase = ClientEffects::random01();
    // The debug skin stays on a bolt without frames; with frames, the first client tick swaps in a
    // frame.
    setTransform(ClientEffects::skin(L"debugGroup:0"), nullptr, nullptr, nullptr, nullptr);
}

void BulletBolt::useFrames(const wchar_t* textureName) {
    framesTexture = ClientEffects::texture(textureName);
    // The phase advances by rate times dt each tick, so 4 gives four full cycles a second: dt 0.05
    // adds 0.2.
    animationRate = 4.0f;
}

void BulletBolt::setSize(float s) {
    scale.x = s;
    scale.y = s;
    // The hit reach is HIT_RADIUS times this: size 2 gives 8 times 2, 16 units.
    collisionScale = s;
    updateVisuals();
}

void BulletBolt::launch(Vector where, float depth, float angle, float newSpeed) {
    // The depth rides as the vector's z.
    RpcBoltLaunch::send(this, Vector(where.x, where.y, depth), angle, newSpeed);
}

void BulletBolt::local_launch(Vector where, float depth, float angle, float newSpeed) {
    launchAt(nullptr, where, depth, angle);
    // Set after launchAt, so the speed given here is the one the bolt flies at.
    speed = newSpeed;
}

int32_t BulletBolt::frameIndex(float phase, int32_t n) {
    // Example: n 4 and phase 0.6 give 2.4, so frame 2; phase 1.0 would give 4 and is clamped to 3.
    const int32_t i = static_cast<int32_t>(static_cast<float>(n) * phase);
    return i < 0 ? 0 : (i > n - 1 ? n - 1 : i);
}

void BulletBolt::tick(double total, double dt) {
    // Distance this tick: speed 300 and dt 0.02 move the bolt 6 units along directionVector.
    const float step = static_cast<float>(static_cast<double>(speed) * dt);
    position += directionVector * step;
    updateVisuals();
    markStepDone();   // a hit runs on a client after its own move too
    serverOnly([&] {
        const float reach = HIT_RADIUS * collisionScale;
        // The callback answers true only for a circle it has just collided with.
        forEachCandidate(targetRegistry(false), [&](CollisionCircle* c) {
            if (!c->sweptHitsPoint(position, reach)) return false;
            collide(c);
            return true;
        });
        // Only the server removes a bolt, once it is out of view.
        if (!isVisible()) bMarkedForDeletion = 1;
    });
    clientOnly([&] {
        // The phase wraps into [0, 1): 0.9 plus 4 times 0.05 is 1.1, which becomes 0.1.
        float p = std::fmod(static_cast<float>(animationPhase + animationRate * dt), 1.0f);
        // fmod keeps the sign of a negative sum; adding 1 brings it back into range.
        if (p < 0.0f) p += 1.0f;
        animationPhase = p;
        // Without frames (the plain bolt) or with an empty texture there is nothing to animate.
        if (!framesTexture || framesTexture->skins.empty()) return;
        // frameIndex keeps the index within the skins, so the lookup stays in bounds.
        Skin* frame = framesTexture->skins[static_cast<size_t>(frameIndex(p, static_cast<int32_t>(framesTexture->skins.size())))];
        // The transform is reset only when the frame changes.
        if (frame != pSkin) setTransform(frame, nullptr, nullptr, nullptr, nullptr);
    });
    // The base tick runs last, after the move and hit test.
    Bullet::tick(total, dt);
}

void BulletBolt::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    // Speed follows the base fields; the same calls read and write, so the order is shared by both
    // ends.
    packet->doFloat16(&speed);
}
