// Satellite: the drift, bounces and expiry of a free satellite, the glide into a dock and the
// recoil while docked, the release away from the ship, and the calls that carry them.
#include "Satellite.h"

#include <cmath>

#include "ClientEffects.h"
#include "Corona.h"
#include "EffectResources.h"
#include "EffectRing.h"
#include "ErrorManager.h"
#include "Flare.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "NetRole.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RoleBlocks.h"
#include "SatelliteDock.h"
#include "SatelliteFlamethrower.h"
#include "SatelliteFluGun.h"
#include "SatelliteMicrogun.h"
#include "SatelliteRocket.h"

QEL_IMPLEMENT_CLASS(Satellite, L"_1e2638e7", 0x1e2638e7, GameObject::staticClass(), (qelFactory<Satellite, BasicLink>))

using namespace gamecall;
using RpcSatelliteConstruct = GameCall<0x38b98b8f, 3, &Satellite::local_constructCall, gamecall::Vector2>;
using RpcSatelliteSetDock = GameCall<0x18a95363, 3, &Satellite::local_setDock, Pointer<SatelliteDock>>;
using RpcSatelliteRecoil = GameCall<0xd8d9f429, 3, &Satellite::local_recoil, Float16, Float16>;
using RpcSatelliteSetMotion = GameCall<0x8261ae06, 3, &Satellite::local_setMotion, gamecall::Vector2, gamecall::Vector2>;
using RpcSatelliteExpire = GameCall<0x0aadd890, 3, &Satellite::local_expire>;
// Each alias pairs a call id and flags 3 with the local_ handler it runs. The construct call
// carries only a 2D place, so its handler always builds at depth 0 and the depth given to
// construct is not sent.
GAME_REGISTER_CALL(RpcSatelliteConstruct)
GAME_REGISTER_CALL(RpcSatelliteSetDock)
GAME_REGISTER_CALL(RpcSatelliteRecoil)
GAME_REGISTER_CALL(RpcSatelliteSetMotion)
GAME_REGISTER_CALL(RpcSatelliteExpire)

namespace {
constexpr float kSatelliteTwoPi = 6.2831855f;
constexpr float kSatellitePi = 3.1415927f;
constexpr UColor kExpiryColour = 0xff0040ffu;

bool finite2(Vector v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Satellite::Satellite() = default;
Satellite::~Satellite() = default;

// Maps a type to a new gun of that kind, matching the type each subclass sets for itself (the
// flamethrower sets 1). Any other value falls through to the error report.
Satellite* Satellite::createByType(int32_t satelliteType) {
    switch (satelliteType) {
    case 0: return new SatelliteMicrogun();
    case 1: return new SatelliteFlamethrower();
    case 2: return new SatelliteFluGun();
    case 3: return new SatelliteRocket();
    default: break;
    }
    QEL_ERROR(L"Unknown Satellite type.");
}

// Every frame the satellite faces the controller's travel angle, or 0 without a controller. A
// docked satellite then rides its glide into the dock and is pushed along the ship's facing by the
// recoil offset. A free one drifts and, on clients, keeps its glow.
void Satellite::tick(double total, double dt) {
    QelBase::tick(total, dt);
    GameController* gc = GameController::find();
    direction = gc ? gc->travelAngle.value : 0.0f;
    directionVector = Vector(std::cos(direction), std::sin(direction), 0.0f);
    rotation.z = direction;
    updateVisuals();
    if (SatelliteDock* d = dock.get()) {
        recoilOffset.update(total, dt);
        // The target moves every frame, so the glide chases a dock that itself follows the ship.
        glide.moveTarget(d->position);
        glide.update(total, dt);
        Vector facing = directionVector;
        PlayerInfo* p = playerOwner.get();
        // Without a ship, the satellite's own travel direction stands in for the facing.
        if (PlayerObject* ship = p ? p->ship.get() : nullptr) facing = ship->directionVector;
        // A recoil offset of -2 with a facing of (1, 0) puts the satellite 2 units behind the
        // glide's point.
        position = glide.value + facing * recoilOffset.value;
        updateVisuals();
        return;
    }
    drift(dt);
    clientOnly([&] {
        // The glow is built lazily on the first free frame on a client; the server never makes
        // one.
        if (!corona) {
            corona = std::make_unique<Corona>(EffectResources::skin(L"godcorona1:0"), 0.0f, 2.0);
            corona->color = kExpiryColour;
            corona->scale = Vector(0.4f, 0.4f, 1.0f);
        }
        corona->tick(total, dt);
    });
}

void Satellite::drift(double dt) {
    position = position + velocity * static_cast<float>(dt);
    updateVisuals();
    // The move is a step of its own: a bounce the server sends from the moved place runs on a
    // client after that client's own move too.
    markStepDone();
    serverOnly([&] {
        GameController* gc = GameController::find();
        // A satellite that is already marked is skipped, so the expiry is sent only once.
        if (!gc || bMarkedForDeletion) return;
        const PlayRect& r = gc->playfieldRect;
        bool bounced = false;
        // A component flips only while it still points out of the rect, so a satellite that is
        // still outside next frame is not turned back out; top is the larger y. Example: x at left
        // - 3 with velocity.x of -50 gives +50.
        if (position.x < r.left && velocity.x < 0.0f) velocity.x = std::fabs(velocity.x), bounced = true;
        if (position.x > r.right && velocity.x > 0.0f) velocity.x = -std::fabs(velocity.x), bounced = true;
        if (position.y > r.top && velocity.y > 0.0f) velocity.y = -std::fabs(velocity.y), bounced = true;
        if (position.y < r.bottom && velocity.y < 0.0f) velocity.y = std::fabs(velocity.y), bounced = true;
        // Only a bounce is sent. Between calls each peer integrates the same velocity, and this
        // call resets place and velocity on every peer to the server's.
        if (bounced) setMotion(Vector(position.x, position.y, 0.0f), Vector(velocity.x, velocity.y, 0.0f));
        lifetime -= dt;
        // After LIFETIME (15 s) free, the expiry effects are sent to the peers and the satellite
        // is marked for deletion.
        if (lifetime < 0.0) {
            expire();
            bMarkedForDeletion = 1;
        }
    });
}

void Satellite::render() {
    // The glow is drawn only while the satellite is free, at its current place, and before the
    // body.
    if (!dock && corona) {
        corona->position = position;
        corona->updateVisuals();
        corona->render();
    }
    GameObject::render();
}

// Replicates the dock link, the glide and a 2D velocity. If a read gives a non-finite velocity or
// glide value, the packet is broken and velocity is left as it was.
void Satellite::netSerializeChildren(Packet* packet) {
    GameObject::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    dock.netSerialize(packet);
    glide.netSerializeChildren(packet);
    Vector v(velocity.x, velocity.y, 0.0f);
    packet->doVector2(&v);
    if (packet->isReading()) {
        if (!finite2(v) || !finite2(glide.from) || !finite2(glide.to) || !std::isfinite(glide.progress)) packet->markBroken();
        else velocity = Vector(v.x, v.y, 0.0f);
    }
}

void Satellite::local_construct(Vector where, float depth) {
    // A place that is not a number (damaged data) becomes the middle; the drift is drawn all the
    // same, so that the shared generator stays in step.
    if (!finite2(where) || !std::isfinite(depth)) where = Vector(), depth = 0.0f;
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    NetRole* role = THEROLE;
    // Both draws come from the role's shared generator, in this order, so every peer that draws
    // gets the same velocity. A speed draw of 40 gives 140. With no role, the satellite moves at
    // 100 along x.
    const float a = role ? role->netRandom.getF(kSatelliteTwoPi) : 0.0f;
    const float s = (role ? role->netRandom.getF(100.0f) : 0.0f) + 100.0f;
    velocity = Vector(s * std::cos(a), s * std::sin(a), 0.0f);
}

void Satellite::construct(Vector where, float) { RpcSatelliteConstruct::send(this, Vector(where.x, where.y, 0.0f)); }
void Satellite::setDock(SatelliteDock* newDock) { RpcSatelliteSetDock::send(this, newDock); }
void Satellite::recoil(float offset, float speed) { RpcSatelliteRecoil::send(this, offset, speed); }
void Satellite::setMotion(Vector where, Vector speed) { RpcSatelliteSetMotion::send(this, where, speed); }
void Satellite::expire() { RpcSatelliteExpire::send(this); }

// Worked case with the ship gone: at a travel angle of π/2, offset (30, -20) turns into (20, 30),
// so a dock at (110, 50) gives a centre of (90, 20). With neither ship nor dock, the centre is one
// unit back along the satellite's facing.
Vector Satellite::releaseCentre(SatelliteDock* oldDock) const {
    PlayerInfo* p = playerOwner.get();
    if (PlayerObject* ship = p ? p->ship.get() : nullptr) return ship->position;
    if (oldDock) {
        // The ship is gone: its centre was the dock's place less the dock's offset.
        GameController* gc = GameController::find();
        const float a = gc ? gc->travelAngle.value : 0.0f;
        const float c = std::cos(a), s = std::sin(a);
        const Vector& o = oldDock->offset;
        return Vector(oldDock->position.x - (o.x * c - o.y * s), oldDock->position.y - (o.x * s + o.y * c), 0.0f);
    }
    return position - directionVector;
}

// Docking takes the dock's player as owner and starts the glide from the satellite's place to the
// dock. A release instead sends the satellite outward from the ship's centre and restarts its
// lifetime.
void Satellite::local_setDock(SatelliteDock* newDock) {
    SatelliteDock* oldDock = dock.get();
    dock.set(newDock);
    if (newDock) {
        local_setPlayerOwner(newDock->player.get());
        glide.set(position);
        glide.setTarget(newDock->position);
        clientOnly([&] { playSoundAt(EffectResources::sound(L"satelliteInstall"), position, position.z, 0.0f, 0.0f); });
        return;
    }
    serverOnly([&] {
        const Vector centre = releaseCentre(oldDock);
        float a = std::atan2(position.y - centre.y, position.x - centre.x);
        const float u1 = ClientEffects::random01();
        const float u2 = ClientEffects::random01();
        // The outward angle is turned by up to π/16 either way (u1 of 0.5 keeps it), and the speed
        // runs from 100 to 200. Only the server draws these, and it sends the result through
        // setMotion.
        a += u1 * kSatellitePi / 8.0f - kSatellitePi / 16.0f;
        const float s = u2 * 100.0f + 100.0f;
        velocity = Vector(s * std::cos(a), s * std::sin(a), 0.0f);
        setMotion(Vector(position.x, position.y, 0.0f), velocity);
    });
    // Lifetime resets on every peer, though only the server counts it down.
    lifetime = LIFETIME;
    local_setPlayerOwner(nullptr);
}

void Satellite::local_recoil(float offset, float speed) {
    if (!std::isfinite(offset) || !std::isfinite(speed)) {
        QEL_LOG(L"Skipping a satellite recoil that is not a number.");
        return;
    }
    // The offset jumps to offset and is led back to 0 at speed. The flamethrower's (-2, 4) starts
    // it 2 units back.
    recoilOffset.speed = speed;
    recoilOffset.set(offset);
    recoilOffset.setTarget(0.0f, speed);
}

void Satellite::local_setMotion(Vector where, Vector speed) {
    // A non-finite place or speed is refused, so the drift never integrates from one.
    if (!finite2(where) || !finite2(speed)) {
        QEL_LOG(L"Skipping a satellite motion that is not a number.");
        return;
    }
    position = Vector(where.x, where.y, 0.0f);
    updateVisuals();
    velocity = Vector(speed.x, speed.y, 0.0f);
}

void Satellite::local_expire() {
    // Effects and sound play on clients only. The ring needs detail on; the flare and the beep
    // always play.
    clientOnly([&] {
        QelBase* layer = ClientEffects::topLayer();
        if (ClientEffects::detailOn())
            ClientEffects::add(layer, new EffectRing(EffectResources::skin(L"ringC:0"), kExpiryColour, position.x, position.y,
                                                     position.z, 100.0f, 0.5, 2.0));
        ClientEffects::add(layer, new Flare(kExpiryColour, 0, position.x, position.y, position.z, 2.0f, 2.0));
        playSoundAt(EffectResources::sound(L"negativeBeep"), position, position.z, 0.0f, 0.0f);
    });
}
