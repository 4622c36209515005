// CrabSegmentLaunch: loading, aiming and throwing the cargo.
#include "CrabSegmentLaunch.h"

#include <cmath>

#include "BulletLaunchChick.h"
#include "BulletLaunchZoravar.h"
#include "CollisionCircle.h"
#include "ErrorManager.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"

// Registers the tip as a kind of CrabSegment in the class table, with the factory the object model
// uses to make instances of it.
QEL_IMPLEMENT_CLASS(CrabSegmentLaunch, L"_eb234626", 0xeb234626, CrabSegment::staticClass(),
                    (qelFactory<CrabSegmentLaunch, BasicLink>))

namespace {
// The wire form of a cargo type in a call: a plain int on the packet. Any value outside
// 0..LASTCARGO fails ok(), so the call's data is refused, and acceptsCargo writes the log line.
struct CrabCargoWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return CrabSegmentLaunch::acceptsCargo(v); }
};
}  // namespace

using RpcCrabLaunchConstruct = GameCall<0xd531178e, 3, &CrabSegment::local_constructCall, gamecall::FiniteVector2,
                                        gamecall::FiniteFloat16, gamecall::FiniteFloat16, gamecall::Bool>;
using RpcCrabLaunchSetCargo = GameCall<0x123b32e3, 3, &CrabSegmentLaunch::local_setCargo, CrabCargoWire>;
using RpcCrabLaunchSetTarget =
    GameCall<0xdf11a629, 3, &CrabSegmentLaunch::local_setTarget, gamecall::Pointer<PlayerInfo>>;
using RpcCrabLaunchCargo = GameCall<0xb8261550, 3, &CrabSegmentLaunch::local_launchCargoCall, gamecall::FiniteVector2,
                                    gamecall::FiniteFloat16>;
using RpcCrabLaunchRequest = GameCall<0x8f57345f, 3, &CrabSegmentLaunch::local_requestLaunch, gamecall::Bool>;
// Registers each of the five call types above with the call system.
GAME_REGISTER_CALL(RpcCrabLaunchConstruct)
GAME_REGISTER_CALL(RpcCrabLaunchSetCargo)
GAME_REGISTER_CALL(RpcCrabLaunchSetTarget)
GAME_REGISTER_CALL(RpcCrabLaunchCargo)
GAME_REGISTER_CALL(RpcCrabLaunchRequest)

CrabSegmentLaunch::CrabSegmentLaunch() {
    pSkin = findResource<Skin>(L"bossCrabAttachments:0");
    updateVisuals();
    // The cargo sprite sits 55 units out along the tip's own x axis and is turned a quarter turn
    // clockwise (-1.5707964 rad), so the cargo rides on the end of the tip. tick hands it the
    // tip's Xform each frame.
    cargoSprite.position = Vector(55.0f, 0.0f, 0.0f);
    cargoSprite.rotation.z = -1.5707964f;
    cargoSprite.updateVisuals();
}

// Drops the link to the target player before the tip goes away.
CrabSegmentLaunch::~CrabSegmentLaunch() { launchTarget.set(nullptr); }

bool CrabSegmentLaunch::acceptsCargo(int32_t type) {
    // Both the call wire and the replicated state read use this one test, so every cargo type that
    // arrives from a peer is judged by the same rule.
    if (type >= 0 && type <= LASTCARGO) return true;
    QEL_LOG(L"Refusing a crab cargo type %d: the tip carries 0 to %d.", type, LASTCARGO);
    return false;
}

float CrabSegmentLaunch::cargoSpeed(int32_t type) {
    // Indexed by cargo type: 0 for the empty tip, 256 and 192 for the two chicks, 512 and 320 for
    // the two chickens. A type outside the table gives 0 instead of reading past it, so
    // cargoSpeed(7) is 0.0.
    static const float speeds[LASTCARGO + 1] = {0.0f, 256.0f, 192.0f, 512.0f, 320.0f};
    return type >= 0 && type <= LASTCARGO ? speeds[type] : 0.0f;
}

void CrabSegmentLaunch::construct(bool bFlip, Vector where, float, float newScale, float newChainScale) {
    // The depth argument is not sent. The call carries where as a 2D vector, the two scales and
    // the flip.
    RpcCrabLaunchConstruct::send(this, where, newScale, newChainScale, bFlip);
}
// These methods only send their calls. The changes happen in the local_ methods that the calls
// name.
void CrabSegmentLaunch::setCargo(int32_t type) { RpcCrabLaunchSetCargo::send(this, type); }
void CrabSegmentLaunch::setTarget(PlayerInfo* player) { RpcCrabLaunchSetTarget::send(this, player); }
// Only where and aim go out. local_launchCargoCall rebuilds the position with z 0 and a depth of 0
// on arrival.
void CrabSegmentLaunch::launchCargo(Vector where, float, float aim) { RpcCrabLaunchCargo::send(this, where, aim); }
void CrabSegmentLaunch::requestLaunch(bool flag) { RpcCrabLaunchRequest::send(this, flag); }

void CrabSegmentLaunch::local_construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale) {
    CrabSegment::local_construct(bFlip, where, depth, newScale, newChainScale);
    // The radius shrinks with the tip's chain scale. On a three-link arm (chain scale 0.5625) it
    // is 24 × 0.5625 = 13.5, unlike a metal link's fixed 24.
    addHitCircle("local_construct", __FILE__, Vector(-38.0f, -2.0f, 0.0f), 24.0f * chainScale);
}

// Passing null clears the target. After that, server_tryThrow throws nothing until a new target is
// set.
void CrabSegmentLaunch::local_setTarget(PlayerInfo* player) { launchTarget.set(player); }

void CrabSegmentLaunch::local_setCargo(int32_t type) {
    // There is no range check here: values from peers are already checked by CrabCargoWire or by
    // netSerializeChildren.
    cargoType = type;
    updateCargoSkin();
}

// Maps 1 and 2 to the chick picture, 3 and 4 to the chicken picture, and 0 to none.
void CrabSegmentLaunch::updateCargoSkin() {
    Skin* wanted = nullptr;
    switch (cargoType) {
    case 0: break;
    case 1:
    case 2: wanted = findResource<Skin>(L"chick:0"); break;
    case 3:
    case 4: wanted = findResource<Skin>(L"zoravarLaunch:0"); break;
    default: QEL_ERROR(L"Unknown cargo type.");
    }
    // An unchanged skin returns before updateVisuals, so loading the same kind twice, or emptying
    // an empty tip, does no visual work.
    if (wanted == cargoSprite.pSkin) return;
    cargoSprite.pSkin = wanted;
    // The empty tip hides the sprite as well as clearing its skin.
    cargoSprite.bHidden = wanted == nullptr;
    cargoSprite.updateVisuals();
}

void CrabSegmentLaunch::netPostReplicate() {
    CrabSegment::netPostReplicate();
    // Scales the cargo by the inverse of the chain scale, e.g. 1/0.75 ≈ 1.333 on a two-link arm. A
    // chain scale of zero or below falls back to 1, so the division never goes by zero and the
    // scale never flips sign.
    const float s = chainScale > 0.0f ? 1.0f / chainScale : 1.0f;
    cargoSprite.scale = Vector(s, s, 1.0f);
    cargoSprite.updateVisuals();
    // Refreshes the skin because cargoType may have just arrived through replication.
    updateCargoSkin();
}

// Reading and writing must keep this order: the base state, the target link, the cargo type, then
// the launch request.
void CrabSegmentLaunch::netSerializeChildren(Packet* packet) {
    CrabSegment::netSerializeChildren(packet);
    launchTarget.netSerialize(packet);
    packet->doInt(&cargoType);
    packet->doBool(&launchRequested);
    // Only a packet still intact is judged. A cargo type outside 0..4 is reset to 0 and breaks the
    // packet, so updateCargoSkin never sees it.
    if (packet->isReading() && !packet->isBroken() && !acceptsCargo(cargoType)) {
        cargoType = 0;
        packet->markBroken();
    }
}

CollisionCircle* CrabSegmentLaunch::targetCircle() const {
    // Each step can yield null: no target player, a player without a ship, or a ship without a
    // flagged circle.
    PlayerInfo* player = launchTarget.get();
    PlayerObject* ship = player ? player->ship.get() : nullptr;
    return ship ? ship->findFlaggedCircle() : nullptr;
}

void CrabSegmentLaunch::server_tryThrow() {
    // Nothing happens with an empty tip or no target, even when a launch was requested.
    if (cargoType == 0 || !launchTarget.get()) return;
    const float s = flip ? -1.0f : 1.0f;
    // Transforms the local origin and a unit step along x to world space. Their difference gives
    // the tip's world facing, whatever the scales and rotations of the chain above it.
    const Vector o = local2world(Vector()), x = local2world(Vector(1.0f, 0.0f, 0.0f));
    // Example for an unflipped tip facing 0: aim is -1.5708, and the cone below is centred at
    // -1.5708 + 0.19635/2 ≈ -1.4726.
    const float aim = aimOf(std::atan2(x.y - o.y, x.x - o.x), flip);
    // The throw starts at the cargo's world position, not at the tip's origin.
    const Vector p = cargoSprite.local2world(Vector());
    bool bThrow = launchRequested;
    if (!bThrow) {
        // No ship or no live circle (between lives, gone): no early throw, only the requested one.
        const CollisionCircle* c = targetCircle();
        bThrow = c && c->intersectCone(p, true, aim + s * aimConeWidth / 2.0f, aimConeWidth);
    }
    if (bThrow) launchCargo(Vector(p.x, p.y, 0.0f), p.z, aim);
}

void CrabSegmentLaunch::tick(double total, double dt) {
    CrabSegment::tick(total, dt);
    cargoSprite.setPostXform(Xform);
    cargoSprite.updateVisuals();
    // Only the server decides the moment of a throw. The other peers see it through the
    // launchCargo call.
    serverOnly([&] { server_tryThrow(); });
    // Cleared every tick after the server's check. A request therefore lasts a single tick: if the
    // tip is empty or has no target in that tick, the request is lost.
    launchRequested = false;
}

void CrabSegmentLaunch::local_launchCargo(Vector where, float depth, float aim) {
    // The speed and the bullet kind are read from cargoType before the tip is emptied at the end.
    const float speed = cargoSpeed(cargoType);
    if (cargoType == 1 || cargoType == 2) {
        // The chick bullet is created, launched, net-constructed, and put on the enemy shot layer
        // only if a controller exists.
        BulletLaunchChick* b = registerNew(new BulletLaunchChick(), "local_launchCargo", __FILE__, __LINE__);
        b->launch(where, depth, aim, speed);
        QelBase::rpcNetConstruct(b);
        QelBase::rpcNetPostConstruct(b);
        if (GameController* gc = GameController::find()) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), b);
    } else if (cargoType == 3 || cargoType == 4) {
        BulletLaunchZoravar* b = registerNew(new BulletLaunchZoravar(), "local_launchCargo", __FILE__, __LINE__);
        b->launch(where, depth, aim, speed);
        QelBase::rpcNetConstruct(b);
        QelBase::rpcNetPostConstruct(b);
        if (GameController* gc = GameController::find()) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), b);
    }
    // Empties the tip through the call rather than setting the field. With cargo type 0 no bullet
    // is made and only this runs.
    setCargo(0);
}

void CrabSegmentLaunch::render() {
    // Draws the tip, then the cargo over it. An empty tip has no cargo skin, so nothing more is
    // drawn.
    Enemy::render();
    if (cargoSprite.pSkin) cargoSprite.render();
}
