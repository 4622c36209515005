// CrabSegment: the joint, the chain of transforms and the shared construction of the links.
#include "CrabSegment.h"

#include <cmath>

#include "BossParts.h"
#include "GameCall.h"
#include "Packet.h"
#include "RequireRegistrations.h"

QEL_IMPLEMENT_CLASS(CrabSegment, L"_309277cb", 0x309277cb, Enemy::staticClass(), (qelFactory<CrabSegment, BasicLink>))

// Nothing sends the base construct call (each kind sends its own); it keeps its place in the
// class table all the same.
using RpcCrabSegmentConstruct = GameCall<0x4960c073, 3, &CrabSegment::local_constructCall, gamecall::FiniteVector2,
                                         gamecall::FiniteFloat16, gamecall::FiniteFloat16, gamecall::Bool>;
using RpcCrabSegmentTargetAngle = GameCall<0x3cf668ae, 3, &CrabSegment::local_setTargetAngle, gamecall::FiniteFloat16,
                                           gamecall::FiniteFloat16, gamecall::FiniteFloat16>;
GAME_REGISTER_CALL(RpcCrabSegmentConstruct)
GAME_REGISTER_CALL(RpcCrabSegmentTargetAngle)

namespace {
constexpr float kCrabSegmentPi = 3.14159265358979323846f;
}

CrabSegment::CrabSegment() = default;

// The depth becomes position.z. The scale and chain scale are stored, and flip mirrors the targets
// received later.
void CrabSegment::local_construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale) {
    Enemy::local_construct();
    position = Vector(where.x, where.y, depth);
    setScaleXY(newScale);
    chainScale = newChainScale;
    flip = bFlip;
}

void CrabSegment::addHitCircle(const char* function, const char* file, Vector offset, float radius) {
    addBossCircle(*this, function, file, offset, radius);
}

void CrabSegment::setTargetAngle(float target, float delay, float speed) {
    RpcCrabSegmentTargetAngle::send(this, target, delay, speed);
}

// std::fmod keeps the sign of a, so a negative a needs 2pi added back. For example, target 4 gives
// 4 - 2pi ≈ -2.283, and target -4 gives ≈ 2.283.
float CrabSegment::normalisedTarget(float target, bool bFlip) {
    const float a = (bFlip ? -target : target) + kCrabSegmentPi;
    const float m = std::fmod(a, 2.0f * kCrabSegmentPi) - kCrabSegmentPi;
    return a < 0.0f ? m + 2.0f * kCrabSegmentPi : m;
}

// Only the speed is applied at once. The target waits in targetAngle until tick counts the delay
// down.
void CrabSegment::local_setTargetAngle(float target, float delay, float speed) {
    angle.speed = speed;
    targetAngle = normalisedTarget(target, flip);
    angleDelay = delay;
}

void CrabSegment::tick(double total, double dt) {
    // A negative angleDelay means nothing is pending. A delay of 0.05 with dt 0.1 goes to -0.05,
    // and the target is applied once in that same tick.
    if (angleDelay >= 0.0) {
        angleDelay -= dt;
        if (angleDelay < 0.0) angle.setTarget(targetAngle, 0.0f);
    }
    angle.update(total, dt);
    rotation.z = angle.value;
    // The visuals are refreshed before Xform is handed on, so the next link hangs from this tick's
    // joint.
    updateVisuals();
    // The next link hangs from this one's joint end.
    if (CrabSegment* nextLink = dynamic_cast<CrabSegment*>(static_cast<QelBase*>(next))) nextLink->setPostXform(Xform);
    Enemy::tick(total, dt);
}

void CrabSegment::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    packet->doDouble16(&angleDelay);
    packet->doFloat16(&targetAngle);
    packet->doFloat16(&chainScale);
    angle.netSerializeChildren(packet);
    packet->doBool(&flip);
    // This is checked after all fields are read, and only when reading an intact packet. A chain
    // scale that is non-finite, zero or negative breaks the packet.
    if (packet->isReading() && !packet->isBroken() && !(std::isfinite(chainScale) && chainScale > 0.0f)) {
        QEL_LOG(L"Refusing a crab segment's chain scale of %g.", static_cast<double>(chainScale));
        packet->markBroken();
    }
}
