// NavMotionPoint: the pose set by its call, kept whatever start pose the begin brings.
#include "NavMotionPoint.h"

#include "MotionWire.h"

QEL_IMPLEMENT_CLASS(NavMotionPoint, L"_483a8b4d", 0x483a8b4d, NavMotion::staticClass(),
                    (qelFactory<NavMotionPoint, BasicLink>))

using RpcPointSetPoint = GameCall<0xe0cc9575, 3, &NavMotionPoint::local_setPointCall, gamecall::Point2, gamecall::Float16>;
GAME_REGISTER_CALL(RpcPointSetPoint)

void NavMotionPoint::local_setPoint(Vector xy, float depth, float pointAngle) {
    pos = Vector(xy.x, xy.y, 0.0f);
    z = depth;
    angle = pointAngle;
}

void NavMotionPoint::setPoint(Vector xy, float depth, float pointAngle) {
    RpcPointSetPoint::send(this, Vector(xy.x, xy.y, depth), pointAngle);
}
