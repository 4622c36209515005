// NavMotionPathPoint: the walker's track at the motion's parameter.
#include "NavMotionPathPoint.h"

#include "MotionWire.h"
#include "Packet.h"

// NavMotionPathPoint's class entry, with NavMotion as its parent.
QEL_IMPLEMENT_CLASS(NavMotionPathPoint, L"_019b9540", 0x019b9540, NavMotion::staticClass(),
                    (qelFactory<NavMotionPathPoint, BasicLink>))

using RpcPathPointSetPath = GameCall<0x3b7b3d28, 3, &NavMotionPathPoint::local_setPath, gamecall::Pointer<PathWalker>,
                                     gamecall::Float16>;
GAME_REGISTER_CALL(RpcPathPointSetPath)

NavMotionPathPoint::~NavMotionPathPoint() { walker.set(nullptr); }

void NavMotionPathPoint::step(double time, double dt) {
    NavMotion::step(time, dt);
    // The parameter is fixed, so the pose changes only as the walker's track moves. With no
    // walker, the last pose is kept.
    if (PathWalker* w = walker.get()) {
        const Vector p = w->evaluate(param, &angle);
        pos = Vector(p.x, p.y, 0.0f);
        z = p.z;
    }
}

// The walker and parameter are replaced together; nothing is reset, and the next step picks them
// up.
void NavMotionPathPoint::local_setPath(PathWalker* newWalker, float newParam) {
    walker.set(newWalker);
    param = newParam;
}

// The walker link and the parameter follow the base fields, in the same order for reading and
// writing.
void NavMotionPathPoint::netSerializeChildren(Packet* packet) {
    NavMotion::netSerializeChildren(packet);
    walker.netSerialize(packet);
    packet->doFloat16(&param);
}

// The only setter; both values travel in one call, so they arrive together.
void NavMotionPathPoint::setPath(PathWalker* newWalker, float newParam) { RpcPathPointSetPath::send(this, newWalker, newParam); }
