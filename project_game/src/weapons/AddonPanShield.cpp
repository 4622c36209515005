// AddonPanShield: the orbit, the circle in the players' registry, the rocking frames and the
// crash that ends it.
#include "AddonPanShield.h"

#include <cmath>

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "GameCall.h"
#include "GameCallTaking.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(AddonPanShield, L"_83c84a5e", 0x83c84a5e, ShipAttachment::staticClass(),
                    (qelFactory<AddonPanShield, BasicLink>))

using RpcPanConstruct = GameCall<0xe5f3ec46, 3, &AddonPanShield::local_constructCall, gamecall::Pointer<PlayerInfo>,
                                 gamecall::Float16, gamecall::Float16, gamecall::Float16>;
using RpcPanSyncAngle = GameCall<0x90b79fbe, 2, &AddonPanShield::local_syncAngle, gamecall::Float16>;
using RpcPanCrash = GameCall<0x3c8e4f69, 3, &AddonPanShield::local_onCrashCall, gamecall::Pointer<CollisionCircle>,
                             gamecall::Pointer<CollisionCircle>>;
GAME_REGISTER_CALL(RpcPanConstruct)
GAME_REGISTER_CALL(RpcPanSyncAngle)
GAME_REGISTER_CALL(RpcPanCrash)

namespace {
constexpr float kAddonPanShieldTwoPi = 6.2831853f;
constexpr float kAddonPanShieldHalfPi = 1.5707964f;
}  // namespace

AddonPanShield::AddonPanShield() {
    texture = ClientEffects::texture(L"fryingPan");
    phase = ClientEffects::random01();
    if (texture && !texture->skins.empty()) setTransform(texture->skins[0], nullptr, nullptr, nullptr, nullptr);
}

float AddonPanShield::advanceAngle(float a, float speed, double dt) {
    const float s = static_cast<float>(a + static_cast<double>(speed) * dt);
    float out = std::fmod(s, kAddonPanShieldTwoPi);
    if (out < 0.0f) out += kAddonPanShieldTwoPi;
    return out;
}

void AddonPanShield::construct(PlayerInfo* owner, float r, float speed, float offset) {
    RpcPanConstruct::send(this, owner, r, speed, offset);
}

// The clients overwrite their angle with the half float that arrives; the server turns on from it
// too, so that no peer's shield is a rounding ahead of another's.
void AddonPanShield::syncAngle() { gamecall::sendTaking<RpcPanSyncAngle>(this, angle); }

void AddonPanShield::local_construct(PlayerInfo* owner, float r, float speed, float offset) {
    attach(owner);
    orbitRadius = r;
    angularSpeed = speed;
    angleOffset = offset;
    CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", "AddonPanShield", __LINE__);
    circle->attach(this, Vector(-14.0f, 0.0f, 0.0f), 0.0f, 22.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
}

void AddonPanShield::netSerializeChildren(Packet* packet) {
    ShipAttachment::netSerializeChildren(packet);
    packet->doFloat16(&angularSpeed);
    packet->doFloat16(&angle);
    packet->doFloat16(&angleOffset);
    packet->doFloat16(&orbitRadius);
}

void AddonPanShield::netPostReplicate() {
    ShipAttachment::netPostReplicate();
    // Runs again after every replicated state: the circles go into the registry once.
    if (bCirclesRegistered) return;
    if (GameController* gc = GameController::find()) {
        registerCollisionCircles(&gc->playerCircles);
        bCirclesRegistered = true;
    }
}

void AddonPanShield::tick(double, double dt) {
    // The correction goes before this frame's turn: a client runs it where its walk reached when
    // the server sent it, which is before its own step of this shield, never after.
    serverOnly([&] {
        NetRole* role = THEROLE;
        if (role && role->bNetworkFrame && role->networkFrameCount % 100 == 0) syncAngle();
    });
    angle = advanceAngle(angle, angularSpeed, dt);
    const float a = angle + angleOffset;
    if (PlayerObject* ship = ownerShip())
        position = Vector(ship->position.x + std::cos(a) * orbitRadius, ship->position.y + std::sin(a) * orbitRadius,
                          ship->position.z);
    rotation.z = a - kAddonPanShieldHalfPi;
    updateVisuals();
    serverOnly([&] { checkCrashCollisions(); });
    clientOnly([&] {
        phase = std::fmod(phase + static_cast<float>(dt), 1.0f);
        const float t = phase < 0.5f ? phase : 1.0f - phase;
        const int32_t n = texture ? static_cast<int32_t>(texture->skins.size()) : 0;
        if (n <= 0) return;
        const int32_t f = static_cast<int32_t>(2.0f * t * static_cast<float>(n - 1));
        if (f != frame && f >= 0 && f < n) {
            frame = f;
            setTransform(texture->skins[static_cast<size_t>(f)], nullptr, nullptr, nullptr, nullptr);
        }
    });
}

void AddonPanShield::local_onCrash(CollisionCircle*, CollisionCircle*) {
    serverOnly([&] { bMarkedForDeletion = 1; });
}
