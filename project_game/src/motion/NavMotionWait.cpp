// NavMotionWait: the start pose, held until the duration runs out.
#include "NavMotionWait.h"

#include "MotionWire.h"

QEL_IMPLEMENT_CLASS(NavMotionWait, L"_3f2858d4", 0x3f2858d4, NavMotion::staticClass(),
                    (qelFactory<NavMotionWait, BasicLink>))

using RpcWaitSetWaitTime = GameCall<0xe3998b3c, 3, &NavMotionWait::local_setWaitTime, gamecall::Double16>;
using RpcWaitBegin = GameCall<0x9adeb448, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                              gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcWaitSetWaitTime)
GAME_REGISTER_CALL(RpcWaitBegin)

void NavMotionWait::local_begin(GameObject*, Vector xy, float depth, float startAngle) {
    // The start pose is copied unchanged and held; nothing in this motion moves it.
    pos = Vector(xy.x, xy.y, 0.0f);
    z = depth;
    angle = startAngle;
}

// The wait time is simply the motion's duration, so the duration alone ends it.
void NavMotionWait::local_setWaitTime(double seconds) { setDuration(seconds); }

// The time goes on the wire as a 16-bit double.
void NavMotionWait::setWaitTime(double seconds) { RpcWaitSetWaitTime::send(this, seconds); }
