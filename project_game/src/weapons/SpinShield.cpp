// SpinShield: the bent strip, the orbit, the circle in the players' registry and the crash.
#include "SpinShield.h"

#include <cmath>

#include "AddonPanShield.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "GameCall.h"
#include "GameCallTaking.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QuadStrip.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(SpinShield, L"_099659b3", 0x099659b3, ShipAttachment::staticClass(),
                    (qelFactory<SpinShield, BasicLink>))

using RpcSpinConstruct = GameCall<0x0b3057db, 3, &SpinShield::local_constructCall, gamecall::Pointer<PlayerInfo>,
                                  gamecall::Float16, gamecall::Float16, gamecall::Float16>;
using RpcSpinSyncAngle = GameCall<0xbe983a33, 2, &SpinShield::local_syncAngle, gamecall::Float16>;
using RpcSpinCrash = GameCall<0xa293f43e, 3, &SpinShield::local_onCrashCall, gamecall::Pointer<CollisionCircle>,
                              gamecall::Pointer<CollisionCircle>>;
GAME_REGISTER_CALL(RpcSpinConstruct)
GAME_REGISTER_CALL(RpcSpinSyncAngle)
GAME_REGISTER_CALL(RpcSpinCrash)

namespace {
constexpr float kSpinShieldHalfPi = 1.5707964f;
constexpr int32_t kSegments = 8;
}  // namespace

SpinShield::SpinShield() {
    strip = new QuadStrip();
    strip->pairCount = kSegments + 1;
    strip->setSkin(ClientEffects::quad(L"energyPull2:0"));
    setTransform(strip, nullptr, nullptr, nullptr, nullptr);
    bOwnsSkin = true;
}

void SpinShield::bendToOrbit() {
    if (orbitRadius != 0.0f) strip->setBend(strip->width / orbitRadius);
    strip->setBentOrigin(4);
}

void SpinShield::construct(PlayerInfo* owner, float r, float speed, float offset) {
    RpcSpinConstruct::send(this, owner, r, speed, offset);
}

// The clients overwrite their angle with the half float that arrives; the server turns on from it
// too, so that no peer's shield is a rounding ahead of another's.
void SpinShield::syncAngle() { gamecall::sendTaking<RpcSpinSyncAngle>(this, angle); }

void SpinShield::local_construct(PlayerInfo* owner, float r, float speed, float offset) {
    attach(owner);
    orbitRadius = r;
    angularSpeed = speed;
    angleOffset = offset;
    bendToOrbit();
    CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", "SpinShield", __LINE__);
    circle->attach(this, strip->localToSkin(Vector(0.0f, 0.0f, 0.0f)), 0.0f, 32.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    NetRole* role = THEROLE;
    if (role && role->isServer()) bHidden = true;
}

void SpinShield::netSerializeChildren(Packet* packet) {
    ShipAttachment::netSerializeChildren(packet);
    packet->doFloat16(&angularSpeed);
    packet->doFloat16(&angle);
    packet->doFloat16(&angleOffset);
    packet->doFloat16(&orbitRadius);
}

void SpinShield::netPostReplicate() {
    ShipAttachment::netPostReplicate();
    if (!bCirclesRegistered)
        if (GameController* gc = GameController::find()) {
            registerCollisionCircles(&gc->playerCircles);
            bCirclesRegistered = true;
        }
    bendToOrbit();
}

void SpinShield::tick(double, double dt) {
    // The correction goes before this frame's turn: a client runs it where its walk reached when
    // the server sent it, which is before its own step of this shield, never after.
    serverOnly([&] {
        NetRole* role = THEROLE;
        if (role && role->bNetworkFrame && role->networkFrameCount % 100 == 0) syncAngle();
    });
    angle = AddonPanShield::advanceAngle(angle, angularSpeed, dt);
    const float a = angle + angleOffset;
    if (PlayerObject* ship = ownerShip())
        position = Vector(ship->position.x + std::cos(a) * orbitRadius, ship->position.y + std::sin(a) * orbitRadius,
                          ship->position.z);
    rotation.z = a + kSpinShieldHalfPi;
    updateVisuals();
    serverOnly([&] { checkCrashCollisions(); });
}

void SpinShield::local_onCrash(CollisionCircle*, CollisionCircle*) {
    serverOnly([&] { bMarkedForDeletion = 1; });
}
