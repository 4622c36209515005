// OutletLaser: set-up, the server's ray and the clients' flash.
#include "OutletLaser.h"

#include <cmath>

#include "ClientEffects.h"
#include "EffectLaser.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(OutletLaser, L"_e7801554", 0xe7801554, BulletOutlet::staticClass(), (qelFactory<OutletLaser, BasicLink>))

namespace {
// A flash as long as a beam can be: finite and not negative; anything else from a peer is bad data.
struct LaserLengthWire {
    using Value = float;
    static void io(Packet* p, Value& v, bool&) { p->doFloat16(&v); }
    static bool ok(const Value& v) { return std::isfinite(v) && v >= 0.0f; }
};
}  // namespace

using RpcLaserSetup = GameCall<0x86539d3c, 3, &OutletLaser::local_setupCall, gamecall::Pointer<PlayerInfo>,
                               gamecall::Vector2, BulletOutlet::FiniteWire>;
using RpcLaserShowBeam = GameCall<0xd568b42f, 2, &OutletLaser::local_showBeamCall, gamecall::Bool, LaserLengthWire,
                                  BulletOutlet::FiniteWire>;
// The flash call uses flags 2, unlike set-up's flags 3. Set-up's arguments follow
// local_setupCall's order.
GAME_REGISTER_CALL(RpcLaserSetup)
GAME_REGISTER_CALL(RpcLaserShowBeam)

OutletLaser::OutletLaser() {
    // These are the base laser's defaults; the stronger kinds override damage, style and band in
    // their constructors.
    damageKind = 0x2;
    damage = 100;
}

// The z argument is ignored, and every peer sets up at depth 0.
void OutletLaser::setup(PlayerInfo* owner, Vector mount, float, float newAngleOffset) {
    RpcLaserSetup::send(this, owner, Vector(mount.x, mount.y, 0.0f), newAngleOffset);
}

void OutletLaser::local_setup(PlayerInfo* owner, Vector mount, float z, float newAngleOffset) {
    onLaunch(owner);
    position = Vector(mount.x, mount.y, z);
    updateVisuals();
    angleOffset = newAngleOffset;
    // Following the ship at once places the muzzle before the first tick.
    followShip();
}

void OutletLaser::showBeam(bool hit, float length, float angle) { RpcLaserShowBeam::send(this, hit, length, angle); }

// The ray runs along direction, not aim(), and reaches at most the playfield's height.
void OutletLaser::server_onFire(bool) {
    GameController* gc = GameController::find();
    const Vector from = muzzle();
    const float a = direction;
    NetRole* role = THEROLE;
    if (!(role && role->isServer())) ErrorManager::assertFailed(L"THEROLE->isServer()", "server_onFire", __FILE__, __LINE__);
    if (!gc) return;
    const PlayRect& r = gc->playfieldRect;
    const float reach = r.top - r.bottom;
    float best = reach;
    float keptAngle = 0.0f;
    CollisionCircle* kept = nullptr;
    forEachCandidate(targetRegistry(true), [&](CollisionCircle* c) {
        float distance = 0.0f, angle = 0.0f;
        // The current best is the ray's limit, so each later candidate must lie nearer than the
        // one kept so far.
        if (c->intersectRay(from, false, &distance, &angle, a, best, bandHalfWidth) && distance < best) {
            best = distance;
            kept = c;
            keptAngle = angle;
        }
        return false;
    });
    strikes += 1;
    if (kept) {
        // The hit lies along the ray at the hit distance, at depth 0.
        const Vector hit(from.x + best * std::cos(a), from.y + best * std::sin(a), 0.0f);
        collideAt(kept, hit, from.z);
        lastLength = best;
        showBeam(true, best, keptAngle);
    } else {
        lastLength = reach;
        showBeam(false, reach, a + 3.1415927f);
    }
    // Misses count as shots fired too.
    gc->waveStats.shotsFired += 1;
}

// The flash uses this peer's own muzzle and direction. It goes to no layer when there is no
// controller.
void OutletLaser::local_showBeam(float length) {
    clientOnly([&] {
        flashes += 1;
        GameController* gc = GameController::find();
        const Vector from = muzzle();
        ClientEffects::add(gc ? gc->layer(GameController::LAYER_EFFECTSLOW) : nullptr,
                           new EffectLaser(level, from.x, from.y, from.z, length, direction));
    });
}

void OutletLaser::tick(double total, double dt) {
    followShip();
    BulletOutlet::tick(total, dt);
}

void OutletLaser::netSerializeChildren(Packet* packet) {
    BulletOutlet::netSerializeChildren(packet);
    packet->doFloat16(&angleOffset);
    // A non-finite angle offset from a peer becomes 0.
    if (packet->isReading() && !std::isfinite(angleOffset)) angleOffset = 0.0f;
}
