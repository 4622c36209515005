// PathWalker: the phase, the evaluation relative to it, and the walker's calls.
#include "PathWalker.h"

#include <cmath>

#include "MotionWire.h"
#include "Packet.h"

QEL_IMPLEMENT_CLASS(PathWalker, L"_65285ca8", 0x65285ca8, QelBase::staticClass(), (qelFactory<PathWalker, BasicLink>))

using RpcWalkerSetMotion = GameCall<0xe0665110, 3, &PathWalker::local_setMotion, gamecall::VarintIn<0, 2>, gamecall::Float16,
                                    gamecall::Float16>;
using RpcWalkerSetLoop = GameCall<0xb04bbe7a, 3, &PathWalker::local_setLoop, gamecall::Bool>;
using RpcWalkerAddPoint = GameCall<0xd53c921e, 3, &PathWalker::local_addPoint, gamecall::Point2, gamecall::Point2>;
using RpcWalkerClosePath = GameCall<0x6776b13b, 3, &PathWalker::local_closePath>;
GAME_REGISTER_CALL(RpcWalkerSetMotion)
GAME_REGISTER_CALL(RpcWalkerSetLoop)
GAME_REGISTER_CALL(RpcWalkerAddPoint)
GAME_REGISTER_CALL(RpcWalkerClosePath)

namespace {
// Into [0, 1) with a loop, else clamped to [0, 1].
float wrapOrClamp(double v, bool loop) {
    // std::fmod keeps the sign of v, so -0.25 leaves -0.25 and the next step lifts it to 0.75.
    if (loop) {
        v = std::fmod(v, 1.0);
        if (v < 0.0) v += 1.0;
        if (!(v < 1.0)) v = 0.0;   // a tiny negative remainder rounds up to 1
        return static_cast<float>(v);
    }
    // The negated test also sends NaN to 0. Example: 1.3 clamps to 1.0.
    if (!(v > 0.0)) return 0.0f;
    return v > 1.0 ? 1.0f : static_cast<float>(v);
}
}  // namespace

void PathWalker::tick(double time, double dt) {
    QelBase::tick(time, dt);
    // Each peer advances the phase itself by speed times dt, worked in double and then narrowed.
    // Example: phase 0.9, speed 0.5, dt 0.4 gives 1.1, which becomes about 0.1 with loop set and
    // 1.0 without.
    phase = wrapOrClamp(static_cast<double>(phase) + static_cast<double>(speed) * dt, loop != 0);
}

Vector PathWalker::evaluate(float u, float* angleOut) const {
    // u is measured from the phase, so u 0.3 with phase 0.8 and loop set gives 0.1. The result is
    // then scaled by the track's total length into a distance along the path.
    const float v = wrapOrClamp(static_cast<double>(u) + static_cast<double>(phase), loop != 0);
    const Vector p = path.evaluateStyle(angleOut, v * path.totalLength);
    // The offset is added only after the path has written the direction.
    if (angleOut) *angleOut += angleOffset;
    return p;
}

void PathWalker::local_setMotion(int32_t newMode, float newSpeed, float newAngleOffset) {
    mode = newMode;
    speed = newSpeed;
    angleOffset = newAngleOffset;
}

void PathWalker::local_closePath() {
    path.close();
    // Closing the path turns looping on as well, with no separate setLoop call.
    loop = 1;
}

void PathWalker::netPostReplicate() {
    QelBase::netPostReplicate();
    // Only mode travels in the packet, so the path's style is refreshed from it after every
    // replicated state.
    path.style = mode;
}

void PathWalker::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    path.netSerializeChildren(packet);
    packet->doVarint(&mode);
    gamecall::checkStyle(packet, mode, 2);
    packet->doFloat16(&angleOffset);
    packet->doFloat16(&speed);
    packet->doFloat16(&phase);
    // loop is a byte but goes on the wire as a bool, so any nonzero value reads back as 1.
    bool flag = loop != 0;
    packet->doBool(&flag);
    loop = flag ? 1 : 0;
}

void PathWalker::setMotion(int32_t newMode, float newSpeed, float newAngleOffset) {
    RpcWalkerSetMotion::send(this, newMode, newSpeed, newAngleOffset);
}
void PathWalker::setLoop(bool flag) { RpcWalkerSetLoop::send(this, flag); }
void PathWalker::addPoint(Vector xyz, Vector tangent) { RpcWalkerAddPoint::send(this, xyz, tangent); }
void PathWalker::closePath() { RpcWalkerClosePath::send(this); }
