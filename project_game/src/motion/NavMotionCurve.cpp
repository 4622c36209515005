// NavMotionCurve: rate from the path's length at begin, then the path at the eased progress.
#include "NavMotionCurve.h"

#include "MotionWire.h"
#include "Packet.h"

QEL_IMPLEMENT_CLASS(NavMotionCurve, L"_e47bb6ff", 0xe47bb6ff, NavMotionTimed::staticClass(),
                    (qelFactory<NavMotionCurve, BasicLink>))

using RpcCurveAddPoint = GameCall<0xbc4fe3d5, 3, &NavMotionCurve::local_addPointCall, gamecall::Point2, gamecall::Point2>;
using RpcCurveClosePath = GameCall<0x30f439d2, 3, &NavMotionCurve::local_closePath>;
using RpcCurveSetPathStyle = GameCall<0x2d9c8780, 3, &NavMotionCurve::local_setPathStyle, gamecall::VarintIn<0, 2>>;
using RpcCurveBegin = GameCall<0xa59a3db3, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                               gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcCurveAddPoint)
GAME_REGISTER_CALL(RpcCurveClosePath)
GAME_REGISTER_CALL(RpcCurveSetPathStyle)
GAME_REGISTER_CALL(RpcCurveBegin)

void NavMotionCurve::local_begin(GameObject*, Vector, float, float) {
    // The rate is worked out from the path's total length at begin. Points must therefore be added
    // before begin, and a later point does not change the rate.
    progress = 0.0f;
    rate = rateFor(path.totalLength);
}

void NavMotionCurve::step(double time, double dt) {
    // The timed step advances the progress first, so the evaluation below uses this tick's eased
    // value.
    NavMotionTimed::step(time, dt);
    evaluateCurve();
}

void NavMotionCurve::evaluateCurve() {
    // evaluateStyleParam returns the point and writes the path's direction into angle.
    const Vector p = path.evaluateStyleParam(&angle, easedProgress());
    pos = Vector(p.x, p.y, 0.0f);
    z = p.z;
}

void NavMotionCurve::local_setPathStyle(int32_t style) {
    pathStyle = style;
    // The style is stored in two places, the field that replicates and the path's own field; both
    // must change together.
    path.style = style;
}

void NavMotionCurve::netSerializeChildren(Packet* packet) {
    NavMotionTimed::netSerializeChildren(packet);
    path.netSerializeChildren(packet);
    packet->doVarint(&pathStyle);
    gamecall::checkStyle(packet, pathStyle, 2);
}

// After replication, the received style is copied into the path so the path evaluates with it.
void NavMotionCurve::netPostReplicate() {
    NavMotionTimed::netPostReplicate();
    path.style = pathStyle;
}

void NavMotionCurve::addPoint(Vector xy, float depth, Vector tangentXY, float tangentDepth) {
    // The depth and the tangent depth ride in the z of each Point2.
    RpcCurveAddPoint::send(this, Vector(xy.x, xy.y, depth), Vector(tangentXY.x, tangentXY.y, tangentDepth));
}
void NavMotionCurve::closePath() { RpcCurveClosePath::send(this); }
void NavMotionCurve::setPathStyle(int32_t style) { RpcCurveSetPathStyle::send(this, style); }
