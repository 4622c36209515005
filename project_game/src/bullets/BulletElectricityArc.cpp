// BulletElectricityArc: launch, the strength over its life, the server's hits along its line and
// its end, the clients' skin, scroll and crackle.
#include "BulletElectricityArc.h"

#include <cmath>

#include "BulletTaper.h"
#include "ClientEffects.h"
#include "ElectricityArcSkin.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "Packet.h"
#include "Quad.h"
#include "RoleBlocks.h"

// Registers the arc as a subclass of Bullet, with a factory that builds it with a BasicLink.
QEL_IMPLEMENT_CLASS(BulletElectricityArc, L"_5d25bcbf", 0x5d25bcbf, Bullet::staticClass(),
                    (qelFactory<BulletElectricityArc, BasicLink>))


// Rates and fades within what a timed beam may hold (the taper beams' rule).
using RpcArcLaunch = GameCall<0x6f3846e7, 3, &BulletElectricityArc::local_launchCall, gamecall::Pointer<GameObject>,
                              gamecall::Vector2, gamecall::Float16, gamecall::CheckedFloat16<&BulletTaper::validRate>,
                              gamecall::CheckedFloat16<&BulletTaper::validFade>>;
// The anchor travels as an object pointer, ahead of position, angle, rate and fade.
GAME_REGISTER_CALL(RpcArcLaunch)

BulletElectricityArc::BulletElectricityArc() {
    // The arc survives its hits and may hit more than once over its life; it owns its skin.
    bDestroyOnImpact = false;
    bSingleHit = false;
    bOwnsSkin = true;
}

BulletElectricityArc::~BulletElectricityArc() = default;

void BulletElectricityArc::launch(GameObject* newAnchor, Vector where, float depth, float angle, double newRate,
                                  double newFade) {
    // Numbers a receiver would refuse (and drop this peer for) leave as a harmless arc.
    RpcArcLaunch::send(this, newAnchor, Vector(where.x, where.y, depth), std::isfinite(angle) ? angle : 0.0f,
                       BulletTaper::validRate(newRate) ? static_cast<float>(newRate) : 0.0f,
                       BulletTaper::validFade(newFade) ? static_cast<float>(newFade) : 0.0f);
}

void BulletElectricityArc::pointAt(float angle) {
    // A non-finite angle becomes 0, so the cosine and sine below stay finite.
    if (!std::isfinite(angle)) angle = 0.0f;
    direction = angle;
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    // The rotation matches the direction, so the drawn arc lies along the hit ray.
    rotation.z = angle;
    updateVisuals();
}

void BulletElectricityArc::local_launch(GameObject* newAnchor, Vector where, float depth, float angle, double newRate,
                                        double newFade) {
    onLaunch(nullptr);
    // The anchor link is what the server checks each tick; losing it ends the arc.
    anchor.set(newAnchor);
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    pointAt(angle);
    scale.x = arcScale;
    scale.y = arcScale;
    updateVisuals();
    // Checked again here, since local_launch can be called directly without the checked call.
    rate = BulletTaper::validRate(newRate) ? newRate : 0.0;
    fade = BulletTaper::validFade(newFade) ? newFade : 0.0;
    // The sound fades over fade divided by rate seconds: rate 0.5, a two-second life, and fade
    // 0.25 give 0.5 seconds, the length of the brighten-in.
    soundLoop.play(sound, position, position.z, 1.0f, 1.0f, rate > 0.0 ? fade / rate : 0.0);
}

BulletElectricityArc::Strength BulletElectricityArc::strengthAt(float life, double fade) {
    const double F = fade, G = 1.0 - fade;
    auto clamp01 = [](double v) { return static_cast<float>(v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v)); };
    // Example with fade 0.2: life 0.1 gives 0.5 on the way up, life 0.5 is full, and life 0.9
    // gives (0.9 - 1) / (0.8 - 1), 0.5 on the way down.
    if (life < F) return {F > 0.0 ? clamp01(life / F) : 0.0f, false};
    // With fade 0, F is 0 and G is 1, so only a life below 0 or above 1 lands here, and it gets 0.
    if (life > G) return {G < 1.0 ? clamp01((life - 1.0) / (G - 1.0)) : 0.0f, false};
    return {1.0f, true};
}

void BulletElectricityArc::netPostReplicate() {
    Bullet::netPostReplicate();
    // Variants must set pRefQuad in their constructors, before this runs.
    if (!(pRefQuad != nullptr)) ErrorManager::assertFailed(L"classprop_pRefQuad!=NULL", __func__, __FILE__, __LINE__);
    // A second post-construction (a replica) keeps the skin it has.
    if (arc) return;
    arc = new ElectricityArcSkin(ElectricityArcSkin::MODE_WAVE, ClientEffects::detail() != 0 ? 16 : 8);
    arc->setSkin(pRefQuad);
    // Falls back to 1 so a zero arcScale cannot divide by zero.
    const float s = arcScale != 0.0f ? arcScale : 1.0f;
    // The length is divided by arcScale, the scale local_launch sets on the object: length 2400 at
    // scale 3 lays out 800 units.
    arc->layout(length / s, length != 0.0f ? 256.0f / length : 0.0f, 0.0f);
    arc->taper = endTaper;
    arc->widthScale = thickness;
    arc->setOrigin(4);
    setTransform(arc, nullptr, nullptr, nullptr, nullptr);
}

void BulletElectricityArc::tick(double total, double dt) {
    // Kept so the client can see the tick on which life crosses into the fade-out.
    const float before = life;
    // Life runs from 0 to 1 at rate per second: rate 0.5 and dt 0.1 add 0.05, so the arc lasts two
    // seconds.
    life = static_cast<float>(life + rate * dt);
    const Strength s = strengthAt(life, fade);
    strength = s.value;
    bFullStrength = s.bFull;
    serverOnly([&] {
        // Hits are tested only at full strength.
        if (bFullStrength)
            forEachCandidate(targetRegistry(false), [&](CollisionCircle* c) {
                float distance = 0.0f;
                // The test runs along a ray from the arc's position in its direction, over its
                // full length.
                if (!c->intersectRay(position, true, &distance, nullptr, direction, length, 0.0f)) return false;
                collide(c);
                return true;
            });
        // The server ends the arc when its life is spent or its anchor link is empty.
        if (life >= 1.0f || !anchor) bMarkedForDeletion = 1;
    });
    clientOnly([&] {
        const double G = 1.0 - fade;
        // The sound stops once, on the tick where life first reaches the fade-out, fading over the
        // same fade divided by rate seconds.
        if (G > before && life >= G) soundLoop.stop(rate > 0.0 ? fade / rate : 0.0);
        if (!arc) return;
        // fmod keeps the scroll within one texture length; the minus sign sets its direction.
        arc->textureScroll = -static_cast<float>(std::fmod(scrollSpeed * total, 1.0));
        // The width follows the strength, so the arc thins as it fades in and out.
        arc->widthScale = thickness * strength;
        arc->tick(total, dt);
    });
    Bullet::tick(total, dt);
}

void BulletElectricityArc::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    packet->doFloat16(&life);
    // Rate and fade are doubles; they travel as float16 through these temporaries.
    float r = static_cast<float>(rate), f = static_cast<float>(fade);
    packet->doFloat16(&r);
    packet->doFloat16(&f);
    if (packet->isReading()) {
        // A packet with bad numbers is marked broken, and rate and fade keep their old values.
        if (!std::isfinite(life) || !BulletTaper::validRate(r) || !BulletTaper::validFade(f)) {
            packet->markBroken();
            return;
        }
        rate = r;
        fade = f;
    }
}
