// OutletContinuous: set-up, the switch and target calls, the server's cone test and the clients'
// beam, flares and hum.
#include "OutletContinuous.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "EffectBeam.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Global.h"
#include "GlintBurst.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "VertexBuffer.h"

QEL_IMPLEMENT_CLASS(OutletContinuous, L"_6aa02e74", 0x6aa02e74, BulletOutlet::staticClass(),
                    (qelFactory<OutletContinuous, BasicLink>))

namespace {
// A cone of at most a half turn; anything else (NaN included) from a peer opens no cone.
struct BeamWidthWire {
    using Value = float;
    static void io(Packet* p, Value& v, bool&) { p->doFloat16(&v); }
    static bool ok(const Value& v) { return std::isfinite(v) && v >= 0.0f && v <= 3.1415927f; }
};
}  // namespace

using RpcOutletSetup = GameCall<0xf2a20cdc, 3, &OutletContinuous::local_setupCall, gamecall::Pointer<PlayerInfo>,
                                gamecall::Vector2, BulletOutlet::FiniteWire, BeamWidthWire, gamecall::Int,
                                BulletOutlet::FiniteWire>;
using RpcOutletSetTarget = GameCall<0x80c529dc, 3, &OutletContinuous::local_setTarget, gamecall::Pointer<CollisionCircle>>;
using RpcOutletSetFiring = GameCall<0x63f4d522, 3, &OutletContinuous::local_setFiring, gamecall::Bool>;
// Each call type is registered so an incoming message with its id reaches its handler. The set-up
// call's arguments follow local_setupCall's order (owner, mount, angle offset, beam width, damage,
// power), not the order setup takes them.
GAME_REGISTER_CALL(RpcOutletSetup)
GAME_REGISTER_CALL(RpcOutletSetTarget)
GAME_REGISTER_CALL(RpcOutletSetFiring)

OutletContinuous::OutletContinuous() = default;

// Power 0 gives 0.85, power 0.5 gives 1.0, and power 1 gives about 1.15.
float OutletContinuous::pitchFor(float p) { return 0.85f + 0.29999995f * p; }

// Damage kind, sounds, flare scale and glint colour are set on every peer. The body and both
// flares are built only on clients and hung on as tail children, so the outlet owns them.
void OutletContinuous::dress(const Looks& looks) {
    damageKind = looks.damageKind;
    missSound = ClientEffects::sound(looks.missSound);
    hitSound = ClientEffects::sound(looks.hitSound);
    flareScale = looks.flareScale;
    glintColour = looks.glintColour;
    clientOnly([&] {
        body = looks.makeBody();
        addTail(body);
        // Both flares are built the same way; a flareTint of 0 leaves the renderable's own colour.
        for (Renderable** flare : {&muzzleFlare, &hitFlare}) {
            *flare = new Renderable();
            (*flare)->setTransform(ClientEffects::skin(looks.flareSkin), nullptr, nullptr, nullptr, nullptr);
            if (looks.flareTint) (*flare)->color = looks.flareTint;
            addTail(*flare);
        }
    });
}

// The z argument is ignored and the mount is sent with depth 0, so every peer's local_setup runs
// at depth 0.
void OutletContinuous::setup(PlayerInfo* owner, int32_t newDamage, Vector mount, float, float newAngleOffset,
                             float newBeamWidth, float newPower) {
    RpcOutletSetup::send(this, owner, Vector(mount.x, mount.y, 0.0f), newAngleOffset, newBeamWidth, newDamage, newPower);
}

void OutletContinuous::local_setup(PlayerInfo* owner, int32_t newDamage, Vector mount, float z, float newAngleOffset,
                                   float newBeamWidth, float newPower) {
    // onLaunch takes the owner before the position is set, and updateVisuals runs after the
    // position so the visuals match it.
    onLaunch(owner);
    position = Vector(mount.x, mount.y, z);
    updateVisuals();
    angleOffset = newAngleOffset;
    beamWidth = newBeamWidth;
    damage = newDamage;
    power = newPower;
}

void OutletContinuous::setTarget(CollisionCircle* circle) { RpcOutletSetTarget::send(this, circle); }
void OutletContinuous::setFiring(bool on) { RpcOutletSetFiring::send(this, on); }

// Switching off also drops the target, so placeBeam no longer draws a locked beam. The hum sits at
// the ship, or at the outlet when there is no ship.
void OutletContinuous::local_setFiring(bool on) {
    bFiring = on;
    if (!on) target.set(nullptr);
    clientOnly([&] {
        PlayerObject* s = ship();
        const Vector at = s ? s->position : position;
        if (on) hum.play(missSound, at, at.z, pitchFor(power), 1.0f, 0.0);
        else hum.stop(SoundLoop::FADE);
    });
}

// A target message also sets bFiring. A null circle means firing at nothing, so the miss sound
// plays.
void OutletContinuous::local_setTarget(CollisionCircle* circle) {
    target.set(circle);
    bFiring = true;
    clientOnly([&] {
        PlayerObject* s = ship();
        const Vector at = s ? s->position : position;
        hum.play(circle ? hitSound : missSound, at, at.z, pitchFor(power), 1.0f, 0.0);
    });
}

// Each candidate circle inside the cone is measured to its surface, meaning the centre distance
// minus the radius, and the nearest one is kept. For example, a centre 100 away with radius 20
// counts as 80.
void OutletContinuous::server_onFire(bool applyHit) {
    const Vector from = muzzle();
    const float a = aim();
    NetRole* role = THEROLE;
    if (!(role && role->isServer())) ErrorManager::assertFailed(L"THEROLE->isServer()", "server_onFire", __FILE__, __LINE__);
    GameController* gc = GameController::find();
    CollisionCircle* kept = nullptr;
    // Any circle in the cone nearer than 99999 beats this start value.
    float best = 99999.0f;
    forEachCandidate(targetRegistry(true), [&](CollisionCircle* c) {
        // Circles whose owner is about to be deleted are passed over.
        if (c->owner && c->owner->bMarkedForDeletion) return false;
        if (!c->intersectCone(from, false, a, beamWidth)) return false;
        const Vector d = c->centre - from;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - c->radius;
        if (distance < best) {
            best = distance;
            kept = c;
        }
        return false;
    });
    CollisionCircle* now = nullptr;
    if (kept) {
        const Vector d = kept->centre - from;
        // The hit lies on the line toward the centre, at the surface distance, at depth 0. For
        // example, from (0,0) to centre (30,40) with radius 10, best is 40 and the hit is (24,32).
        const float angle = std::atan2(d.y, d.x);
        const Vector hit(from.x + best * std::cos(angle), from.y + best * std::sin(angle), 0.0f);
        // A hit point beyond the playfield is no hit: nobody may be burnt off screen.
        if (gc) {
            const PlayRect& r = gc->playfieldRect;
            // Left and top edges are inclusive, right and bottom exclusive. Without a controller,
            // now stays null, so nothing is hit.
            if (r.left <= hit.x && hit.x < r.right && r.bottom < hit.y && hit.y <= r.top) now = kept;
        }
        if (applyHit && now) collideAt(now, hit, from.z);
    }
    // The target call goes out only on a change, and it also sets bFiring on every peer.
    if (now != target.get()) setTarget(now);
    // A retarget-only pass stops here, so it neither counts a strike nor fires shots.
    if (!applyHit) return;
    strikes += 1;
    if (gc) gc->waveStats.shotsFired += 1;
    // A kill retargets at once, without a second strike.
    CollisionCircle* held = target.get();
    // The nested call passes false, so it returns at the applyHit check and recurses no further.
    if (held && held->owner && held->owner->bMarkedForDeletion) server_onFire(false);
}

// The base class handles the hit. Clients add a glint only when glintColour is nonzero and detail
// is on.
void OutletContinuous::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    BulletOutlet::local_onCollideAt(circle, where, depth);
    clientOnly([&] {
        if (!glintColour || !ClientEffects::detailOn()) return;
        ClientEffects::add(ClientEffects::topLayer(),
                           new GlintBurst(2, glintColour, where.x, where.y, depth, 50.0f, 75.0f, 0.0f,
                                          2.0f * 3.1415927f, 1.0 / 2.0));
    });
}

void OutletContinuous::tick(double total, double dt) {
    // Following the ship first lets the muzzle and aim used by placeBeam and the base tick reflect
    // this frame's ship position.
    followShip();
    clientOnly([&] { placeBeam(dt); });
    BulletOutlet::tick(total, dt);
}

void OutletContinuous::placeBeam(double dt) {
    wobble.update(0.0, dt);
    // The flare's full size is power x 3 x flareScale, shrunk by a random 0.25 to 1. For example,
    // power 1 and scale 2 give between 1.5 and 6.
    float flare = power * 3.0f * flareScale;
    const float r1 = ClientEffects::random01();
    // The body and muzzle flare show only while firing. The hit flare stays hidden unless the
    // locked-target branch below shows it again.
    if (body) body->bHidden = !bFiring;
    if (muzzleFlare) muzzleFlare->bHidden = !bFiring;
    if (hitFlare) hitFlare->bHidden = true;
    const Vector from = muzzle();
    const float a = aim();
    flare *= 0.25f + 0.75f * r1;
    const Vector flareScaling(flare, flare, 1.0f);
    if (muzzleFlare) muzzleFlare->setTransform(nullptr, &from, nullptr, &flareScaling, nullptr);
    // When widthByPower is nonzero, the body's height follows the power; otherwise the scale is 1.
    const Vector bodyScaling(1.0f, widthByPower != 0.0f ? power : 1.0f, 1.0f);
    PlayerObject* s = ship();
    const Vector shipAt = s ? s->position : from;
    if (CollisionCircle* c = target.get()) {
        const Vector d = c->centre - from;
        // The locked beam ends at the circle's edge, not its centre.
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - c->radius;
        const float angle = std::atan2(d.y, d.x);
        // Once the wobble reaches its goal, a new one is drawn. An outlet above y 0 bows between
        // -1 and 0, one below bows between 0 and 1, and one at 0 bows between -1 and 1.
        if (wobble.progress >= 1.0f) {
            const float r = ClientEffects::random01();
            float next = 2.0f * r - 1.0f;
            if (position.y > 0.0f) next = ClientEffects::random01() - 1.0f;
            else if (position.y < 0.0f) next = ClientEffects::random01();
            wobble.setTarget(next, 0.0f);
        }
        const Vector turn(0.0f, 0.0f, angle);
        if (body) {
            body->setBeam(true, length, wobble.value);
            body->setTransform(nullptr, &from, &turn, &bodyScaling, nullptr);
        }
        if (hitFlare) {
            const Vector end(from.x + length * std::cos(angle), from.y + length * std::sin(angle), from.z);
            hitFlare->bHidden = false;
            hitFlare->setTransform(nullptr, &end, nullptr, &flareScaling, nullptr);
        }
        // The hum follows the locked target.
        hum.setPosition(true, c->centre, c->centre.z);
        return;
    }
    // With no target, the beam runs along the aim to the edge of the wide rect. Without a
    // controller its length stays 0.
    float length = 0.0f;
    if (GameController* gc = GameController::find()) {
        const PlayRect& w = gc->wideRect;
        // The rect is passed as left, top, right, bottom, the order rectEdgeAtAngle reads.
        const float rect[4] = {w.left, w.top, w.right, w.bottom};
        const Vector end = Global::rectEdgeAtAngle(rect, from, a);
        const Vector d = end - from;
        length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    const Vector turn(0.0f, 0.0f, a);
    if (body) {
        body->setBeam(false, length, 0.0f);
        body->setTransform(nullptr, &from, &turn, &bodyScaling, nullptr);
    }
    hum.setPosition(true, shipAt, shipAt.z);
    // A target that vanished without a message leaves the hit hum behind.
    if (hitSound && hum.getSound() == hitSound) hum.play(missSound, shipAt, shipAt.z, pitchFor(power), 1.0f, 0.0);
}

// Fields are written after the base class's fields and read back in the same order on every peer.
void OutletContinuous::netSerializeChildren(Packet* packet) {
    BulletOutlet::netSerializeChildren(packet);
    packet->doFloat16(&angleOffset);
    packet->doFloat16(&beamWidth);
    packet->doBool(&bFiring);
    packet->doInt(&damage);
    packet->doFloat16(&power);
    // Only after reading are received values brought back within the set-up's limits. A bad width
    // or a non-finite value becomes 0.
    if (packet->isReading()) {
        // A peer's numbers are taken only within what a set-up may hold.
        if (!BeamWidthWire::ok(beamWidth)) beamWidth = 0.0f;
        if (!std::isfinite(angleOffset)) angleOffset = 0.0f;
        if (!std::isfinite(power)) power = 0.0f;
    }
}

// For example, with aim 0 and width 0.2, the far corners sit at angles -0.1 and 0.1, about (398,
// -40) and (398, 40) from the apex.
void OutletContinuous::fillDebugCone(VertexBuffer& triangle) const {
    const Vector apex = muzzle();
    const float a = aim();
    triangle.resize(3);
    triangle.vertices[0].set(apex.x, apex.y, apex.z, 0.0f, 0.0f, 0x20ffff00u);
    for (int32_t side = 0; side < 2; ++side) {
        const float edge = a + (side == 0 ? -0.5f : 0.5f) * beamWidth;
        triangle.vertices[1 + side].set(apex.x + 400.0f * std::cos(edge), apex.y + 400.0f * std::sin(edge), apex.z, 0.0f,
                                        0.0f, 0x40ffffffu);
    }
    triangle.countWrite();
}

void OutletContinuous::render() {
    BulletOutlet::render();
    // The debug bit is checked before anything is built, so without it a frame costs only the base
    // render.
    if (!(theEngine->debugLevel & DEBUG_CONE)) return;
    clientOnly([&] {
        VertexBuffer triangle;
        fillDebugCone(triangle);
        // The world transform is reset because the triangle's vertices are already in world
        // coordinates.
        if (QelGraphics* g = theEngine->graphics) g->resetWorldTransform();
        triangle.draw(nullptr, VertexBuffer::PRIM_TRIANGLES, 0, -1);
    });
}
