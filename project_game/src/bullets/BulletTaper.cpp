// BulletTaper: launch, the width over its life, the server's wedge test and end, the clients'
// mesh, scroll and sound.
#include "BulletTaper.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"
#include "Quad.h"
#include "RoleBlocks.h"
#include "TaperMeshQuad.h"

QEL_IMPLEMENT_CLASS(BulletTaper, L"_7e781044", 0x7e781044, Bullet::staticClass(), (qelFactory<BulletTaper, BasicLink>))

namespace {
// A half turn, the widest wedge validWidthAngle accepts.
constexpr float kBulletTaperPi = 3.14159265358979323846f;
}  // namespace

using RpcTaperLaunch = GameCall<0x0df6042c, 3, &BulletTaper::local_launchCall, gamecall::Pointer<GameObject>,
                                gamecall::Vector2, gamecall::Float16,
                                gamecall::CheckedFloat16<&BulletTaper::validWidthAngle>,
                                gamecall::CheckedFloat16<&BulletTaper::validRate>,
                                gamecall::CheckedFloat16<&BulletTaper::validFade>>;
// On receipt the width, rate and fade fields are checked with the three validators below, and the
// angle field is a plain Float16.
GAME_REGISTER_CALL(RpcTaperLaunch)

bool BulletTaper::validWidthAngle(float a) { return std::isfinite(a) && a >= 0.0f && a <= kBulletTaperPi; }
// The rate is lives per second: at 2 the life goes from 0 to 1 in 0.5 s, and at the cap of 64 a
// beam lasts 1/64 s.
bool BulletTaper::validRate(double r) { return std::isfinite(r) && r >= 0.0 && r <= 64.0; }
// At most 1/2, so the opening span (the first fade of the life) and the closing span (the last
// fade) cannot overlap.
bool BulletTaper::validFade(double f) { return std::isfinite(f) && f >= 0.0 && f <= 0.5; }

// Survives its hits and is not limited to one hit, so it can hit while it lasts; its mesh is
// released with it through bOwnsSkin.
BulletTaper::BulletTaper() {
    bDestroyOnImpact = false;
    bSingleHit = false;
    bOwnsSkin = true;
}

BulletTaper::~BulletTaper() = default;

// The double rate and fade go out as floats for the Float16 fields, and any value whose validator
// fails is replaced with 0 before sending.
void BulletTaper::launch(GameObject* newEmitter, Vector where, float depth, float angle, float newWidthAngle,
                         double newRate, double newFade) {
    // Numbers a receiver would refuse (and drop this peer for) leave as a harmless beam.
    RpcTaperLaunch::send(this, newEmitter, Vector(where.x, where.y, depth), std::isfinite(angle) ? angle : 0.0f,
                         validWidthAngle(newWidthAngle) ? newWidthAngle : 0.0f,
                         validRate(newRate) ? static_cast<float>(newRate) : 0.0f,
                         validFade(newFade) ? static_cast<float>(newFade) : 0.0f);
}

void BulletTaper::local_launch(GameObject* newEmitter, Vector where, float depth, float angle, float newWidthAngle,
                               double newRate, double newFade) {
    onLaunch(nullptr);
    emitter.set(newEmitter);
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    // A non-finite angle would make the cos and sin below non-finite, so it becomes 0.
    if (!std::isfinite(angle)) angle = 0.0f;
    direction = angle;
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    rotation.z = angle;
    updateVisuals();
    // tick and netPostReplicate divide the mesh sizes by beamScale, so this scale brings them back
    // to world size.
    scale.x = beamScale;
    scale.y = beamScale;
    updateVisuals();
    widthAngle = validWidthAngle(newWidthAngle) ? newWidthAngle : 0.0f;
    rate = validRate(newRate) ? newRate : 0.0;
    fade = validFade(newFade) ? newFade : 0.0;
    // The seconds the opening takes, because life rises by rate each second: with fade 0.25 and
    // rate 2 the sound fades in over 0.125 s, as long as the wedge takes to open.
    const double fadeIn = rate > 0.0 ? fade / rate : 0.0;
    soundLoop.play(sound, position, position.z, pitch, 1.0f, fadeIn);
}

// For example, with widthAngle 1 and fade 0.25, life 0.125 gives 0.75, life 0.5 gives 1 and full,
// and life 0.875 gives 0.25.
BulletTaper::Width BulletTaper::widthAt(float life, float widthAngle, double fade) {
    const double F = fade, G = 1.0 - fade;
    if (life < F) {
        // The F > 0 guard avoids dividing by zero when fade is 0, and the clamp keeps p between 0
        // and 1.
        const double p = F > 0.0 ? std::clamp(life / F, 0.0, 1.0) : 0.0;
        // Rises quickly at first, then levels off at widthAngle when p reaches 1.
        return {static_cast<float>(widthAngle * (1.0 - (1.0 - p) * (1.0 - p))), false};
    }
    if (life > G) {
        // Reaches 1, and so a width of 0, at life 1; the G < 1 guard avoids dividing by zero when
        // fade is 0.
        const double q = G < 1.0 ? std::clamp((life - G) / (1.0 - G), 0.0, 1.0) : 0.0;
        return {static_cast<float>(widthAngle * (1.0 - q) * (1.0 - q)), false};
    }
    return {widthAngle, true};
}

void BulletTaper::netPostReplicate() {
    Bullet::netPostReplicate();
    if (GameController* gc = GameController::find()) {
        const PlayRect& r = gc->playfieldRect;
        // The playfield's diagonal, so that from any point the beam reaches past every edge; an
        // 800 by 600 playfield gives 1000.
        length = std::sqrt((r.top - r.bottom) * (r.top - r.bottom) + (r.right - r.left) * (r.right - r.left));
    }
    if (!(pRefQuad != nullptr)) ErrorManager::assertFailed(L"classprop_pRefQuad!=NULL", __func__, __FILE__, __LINE__);
    // A second post-construction (a replica) keeps the mesh it has.
    if (mesh) return;
    const bool detail = ClientEffects::detail() != 0;
    // A finer mesh when client effects detail is on.
    mesh = new TaperMeshQuad(detail ? 32 : 8, detail ? 4 : 2);
    mesh->copySkin(pRefQuad);
    mesh->bTiled = true;
    const float s = beamScale != 0.0f ? beamScale : 1.0f;
    // Placeholder widths; each client tick sets the real ones.
    mesh->setShape(length / s, 8.0f, 8.0f);
    mesh->setOrigin(4);
    setTransform(mesh, nullptr, nullptr, nullptr, nullptr);
}

void BulletTaper::tick(double total, double dt) {
    // Kept so that the sound stops on exactly one tick, the one on which life crosses into the
    // closing span.
    const float before = life;
    // For example, rate 2 with dt 0.016 adds 0.032.
    life = static_cast<float>(life + rate * dt);
    const Width w = widthAt(life, widthAngle, fade);
    currentWidth = w.angle;
    bFullWidth = w.bFull;
    serverOnly([&] {
        // Ships are only tested while the wedge is at full width.
        if (bFullWidth)
            forEachCandidate(targetRegistry(false), [&](CollisionCircle* c) {
                if (!c->intersectCone(position, true, direction, currentWidth)) return false;
                collide(c);
                return true;
            });
        // Ends once the life is spent or the emitter link is empty.
        if (life >= 1.0f || !emitter) bMarkedForDeletion = 1;
    });
    clientOnly([&] {
        if (!mesh) return;
        // Wrapping at 256 keeps the offset small as it keeps rising.
        mesh->scrollOffset = std::fmod(static_cast<float>(mesh->scrollOffset + scrollSpeed * dt), 256.0f);
        const float s = beamScale != 0.0f ? beamScale : 1.0f;
        // The far width grows with the wedge: with startWidth 16, a width of 0.5 rad and length
        // 1000, it is 16 + 479.4 = 495.4, divided by the scale.
        mesh->setShape(length / s, startWidth / s, (startWidth + std::sin(currentWidth) * length) / s);
        mesh->setOrigin(4);
        const double G = 1.0 - fade;
        // Fades out over fade/rate seconds, the same time the wedge takes to close.
        if (G > before && life >= G) soundLoop.stop(rate > 0.0 ? fade / rate : 0.0);
    });
    Bullet::tick(total, dt);
}

void BulletTaper::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    packet->doFloat16(&widthAngle);
    packet->doFloat16(&life);
    float r = static_cast<float>(rate), f = static_cast<float>(fade);
    packet->doFloat16(&r);
    packet->doFloat16(&f);
    if (packet->isReading()) {
        // A peer's numbers are taken only within what a launch may hold.
        if (!validWidthAngle(widthAngle)) widthAngle = 0.0f;
        // A non-finite life becomes 1, the end of the life.
        if (!std::isfinite(life)) life = 1.0f;
        rate = validRate(r) ? r : 0.0;
        fade = validFade(f) ? f : 0.0;
    }
}
