// NavMotionLine: begin at the start pose, then the linear mix towards the target by the eased progress.
#include "NavMotionLine.h"

#include <cmath>

#include "MotionWire.h"
#include "Packet.h"
#include "QelMath.h"

// NavMotionLine's class entry, with NavMotionTimed as its parent.
QEL_IMPLEMENT_CLASS(NavMotionLine, L"_fc110939", 0xfc110939, NavMotionTimed::staticClass(),
                    (qelFactory<NavMotionLine, BasicLink>))

using RpcLineSetTarget = GameCall<0xe8c8bc61, 3, &NavMotionLine::local_setTargetCall, gamecall::Float16, gamecall::Bool,
                                  gamecall::Point2>;
using RpcLineBegin = GameCall<0x06ab3a6d, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                              gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcLineSetTarget)
GAME_REGISTER_CALL(RpcLineBegin)

void NavMotionLine::local_begin(GameObject*, Vector xy, float depth, float) {
    progress = 0.0f;
    start = Vector(xy.x, xy.y, depth);
    // The motion faces the target. If start and target are the same point, atan2(0, 0) gives angle
    // 0.
    angle = std::atan2(target.y - start.y, target.x - start.x);
    // The rate comes from the straight distance, so it depends on the start pose given at begin.
    rate = rateFor((target - start).length());
}

void NavMotionLine::step(double time, double dt) {
    NavMotionTimed::step(time, dt);
    Vector p = start;
    // The point is mixed from start to target by the eased progress; the depth is carried through
    // z.
    interpolate(p, start, target, 1, easedProgress());
    pos = Vector(p.x, p.y, 0.0f);
    z = p.z;
}

void NavMotionLine::local_setTarget(bool isRate, float newSpeed, Vector xy, float depth) {
    local_setSpeed(isRate, newSpeed);
    target = Vector(xy.x, xy.y, depth);
}

// Only x and y of start and target replicate, so on a reader both depths become 0.
void NavMotionLine::netSerializeChildren(Packet* packet) {
    NavMotionTimed::netSerializeChildren(packet);
    Vector s(start.x, start.y, 0.0f);
    Vector t(target.x, target.y, 0.0f);
    packet->doVector2(&s);
    packet->doVector2(&t);
    if (packet->isReading()) {
        start = s;
        target = t;
    }
}

void NavMotionLine::setTarget(bool isRate, float newSpeed, Vector xy, float depth) {
    // The depth rides in the point's z. The speed comes before isRate, matching
    // local_setTargetCall.
    RpcLineSetTarget::send(this, newSpeed, isRate, Vector(xy.x, xy.y, depth));
}
