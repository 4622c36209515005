// CrabSegmentLaser: the laser tip's circle, its shot and the steering of its beam.
#include "CrabSegmentLaser.h"

#include <cmath>

#include "BulletTaperGold.h"
#include "ClientEffects.h"
#include "EffectSparks.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "Packet.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"

QEL_IMPLEMENT_CLASS(CrabSegmentLaser, L"_d0d27c62", 0xd0d27c62, CrabSegment::staticClass(),
                    (qelFactory<CrabSegmentLaser, BasicLink>))

namespace {
// This is the wire type for the fire call's duration. It travels as a 16-bit float, and
// validDuration vets it on arrival.
struct CrabBeamTimeWire {
    using Value = float;
    static void io(Packet* p, Value& v, bool&) { p->doFloat16(&v); }
    static bool ok(const Value& v) { return CrabSegmentLaser::validDuration(v); }
};
constexpr float kCrabLaserPi = 3.14159265358979323846f;
}  // namespace

using RpcCrabSegmentLaserConstruct = GameCall<0x1e091c4a, 3, &CrabSegment::local_constructCall, gamecall::FiniteVector2,
                                              gamecall::FiniteFloat16, gamecall::FiniteFloat16, gamecall::Bool>;
using RpcCrabSegmentLaserFire = GameCall<0x0c0258cb, 3, &CrabSegmentLaser::local_fireCall, CrabBeamTimeWire>;
GAME_REGISTER_CALL(RpcCrabSegmentLaserConstruct)
GAME_REGISTER_CALL(RpcCrabSegmentLaserFire)

CrabSegmentLaser::CrabSegmentLaser() {
    pSkin = findResource<Skin>(L"bossCrabAttachments:1");
    updateVisuals();
}

// The beam link is cleared when the laser is destroyed.
CrabSegmentLaser::~CrabSegmentLaser() { beam.set(nullptr); }

// Anything shorter than 1/64 s, NaN or infinite is refused and logged. For example, 0.01 is
// refused.
bool CrabSegmentLaser::validDuration(double seconds) {
    if (std::isfinite(seconds) && seconds >= 1.0 / 64.0) return true;
    QEL_LOG(L"Refusing a crab laser shot of %g seconds.", seconds);
    return false;
}

void CrabSegmentLaser::construct(bool bFlip, Vector where, float, float newScale, float newChainScale) {
    RpcCrabSegmentLaserConstruct::send(this, where, newScale, newChainScale, bFlip);
}

void CrabSegmentLaser::local_construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale) {
    CrabSegment::local_construct(bFlip, where, depth, newScale, newChainScale);
    // The circle's radius scales with the chain. A chainScale of 0.5 gives radius 12.
    addHitCircle("local_construct", __FILE__, Vector(-38.0f, -2.0f, 0.0f), 24.0f * chainScale);
}

// The duration is narrowed to float for the wire.
void CrabSegmentLaser::fire(double duration) { RpcCrabSegmentLaserFire::send(this, static_cast<float>(duration)); }

void CrabSegmentLaser::local_fire(double duration) {
    if (!validDuration(duration)) return;   // the server's own code never gets here
    BulletTaperGold* shot = registerNew(new BulletTaperGold(), "local_fire", __FILE__, __LINE__);
    // For a 0.5 s shot the rate is 2 per second, and the ramp rate is 2·RAMP.
    const float rate = static_cast<float>(1.0 / duration);
    shot->launch(this, Vector(), 0.0f, 0.0f, BEAMWIDTH, rate, rate * RAMP);
    QelBase::rpcNetConstruct(shot);
    QelBase::rpcNetPostConstruct(shot);
    if (GameController* gc = GameController::find()) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), shot);
    // The link lets tick steer the shot after this.
    beam.set(shot);
    clientOnly([&] {
        if (!ClientEffects::detailOn()) return;
        const Vector m = local2world(muzzle());
        // The sparks spread around the line from the bounds centre out through the muzzle.
        const float a = std::atan2(m.y - boundsCenter.y, m.x - boundsCenter.x);
        if (GameController* gc = GameController::find())
            gc->layer(GameController::LAYER_BACK)
                ->addTail(new EffectSparks(ClientEffects::skin(L"sparkB:0"), 6, m.x, m.y, m.z, a, kCrabLaserPi, 50.0f,
                                           200.0f, 0.5f, 1.0f, 4.0));
        playSoundAt(ClientEffects::sound(L"electricSpark2"), m, m.z, -0.2f, 0.2f);
    });
}

void CrabSegmentLaser::tick(double total, double dt) {
    // The segment ticks first, so the joint has turned before the muzzle is found.
    CrabSegment::tick(total, dt);
    BulletTaper* b = beam.get();
    // Steering stops once the shot is gone or marked for deletion.
    if (!b || b->bMarkedForDeletion) return;
    const Vector m = local2world(muzzle());
    b->position = m;
    b->updateVisuals();
    // The beam keeps pointing from the bounds centre out through the muzzle. Its direction, unit
    // vector and rotation are set to that same angle.
    const float a = std::atan2(m.y - boundsCenter.y, m.x - boundsCenter.x);
    b->direction = a;
    b->directionVector = Vector(std::cos(a), std::sin(a), 0.0f);
    b->rotation.z = a;
    b->updateVisuals();
}

void CrabSegmentLaser::netSerializeChildren(Packet* packet) {
    CrabSegment::netSerializeChildren(packet);
    // The beam link follows the segment's fields in the same function for reading and writing, so
    // both sides keep one order.
    beam.netSerialize(packet);
}
