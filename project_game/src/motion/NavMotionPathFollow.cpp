// NavMotionPathFollow: the travelling parameter and the track at it.
#include "NavMotionPathFollow.h"

#include "MotionWire.h"
#include "Packet.h"

// NavMotionPathFollow's class entry, with NavMotion as its parent.
QEL_IMPLEMENT_CLASS(NavMotionPathFollow, L"_427d8f3e", 0x427d8f3e, NavMotion::staticClass(),
                    (qelFactory<NavMotionPathFollow, BasicLink>))

using RpcPathFollowSetPath = GameCall<0xd0f96026, 3, &NavMotionPathFollow::local_setPathCall,
                                      gamecall::Pointer<PathWalker>, gamecall::Float16, gamecall::Float16,
                                      gamecall::VarintIn<0, 17>, gamecall::Float16>;
using RpcPathFollowSetReversed = GameCall<0x7c531415, 3, &NavMotionPathFollow::local_setReversed, gamecall::Bool>;
using RpcPathFollowBegin = GameCall<0xfe91d332, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                                    gamecall::Pointer<GameObject>>;
// The style argument is held to 0..17 on receipt, the range of the travel value's type.
GAME_REGISTER_CALL(RpcPathFollowSetPath)
GAME_REGISTER_CALL(RpcPathFollowSetReversed)
GAME_REGISTER_CALL(RpcPathFollowBegin)

NavMotionPathFollow::~NavMotionPathFollow() { walker.set(nullptr); }

// The base begin does nothing. travel then restarts at fromParam and heads for toParam.
void NavMotionPathFollow::local_begin(GameObject* startAnchor, Vector xy, float depth, float startAngle) {
    NavMotion::local_begin(startAnchor, xy, depth, startAngle);
    travel.set(fromParam);
    travel.setTarget(toParam, 0.0f);
}

void NavMotionPathFollow::step(double time, double dt) {
    NavMotion::step(time, dt);
    travel.update(time, dt);
    // Without a walker, the pose stays where it was while travel still advances.
    if (PathWalker* w = walker.get()) {
        // evaluate returns the track point at the travel parameter and writes the track's
        // direction into angle.
        const Vector p = w->evaluate(travel.value, &angle);
        pos = Vector(p.x, p.y, 0.0f);
        z = p.z;
        // Reversing turns only the facing by half a turn; the position still follows the track.
        if (reversed) angle += 3.1415927f;
    }
    // The motion finishes when travel's progress reaches 1, whether or not a walker is linked.
    if (travel.progress >= 1.0f) finished = 1;
}

void NavMotionPathFollow::local_setPath(PathWalker* newWalker, int32_t style, float from, float to, float speed) {
    walker.set(newWalker);
    fromParam = from;
    toParam = to;
    travel.type = style;
    travel.speed = speed;
}

void NavMotionPathFollow::netSerializeChildren(Packet* packet) {
    NavMotion::netSerializeChildren(packet);
    walker.netSerialize(packet);
    travel.netSerializeChildren(packet);
    packet->doFloat16(&fromParam);
    packet->doFloat16(&toParam);
    // reversed is a byte, so it passes through a bool for doBool, and any nonzero value is sent as
    // 1.
    bool flag = reversed != 0;
    packet->doBool(&flag);
    reversed = flag ? 1 : 0;
}

void NavMotionPathFollow::setPath(PathWalker* newWalker, int32_t style, float from, float to, float speed) {
    // The call's argument order (from, to, style) differs from setPath's; local_setPathCall
    // restores it.
    RpcPathFollowSetPath::send(this, newWalker, from, to, style, speed);
}
void NavMotionPathFollow::setReversed(bool flag) { RpcPathFollowSetReversed::send(this, flag); }
