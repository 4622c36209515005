// NavMotionRandomPoint: the shared draw of the target and the two-point path to it.
#include "NavMotionRandomPoint.h"

#include <cmath>

#include "GameController.h"
#include "MotionWire.h"
#include "NetRole.h"
#include "Packet.h"
#include "QelNetwork.h"

QEL_IMPLEMENT_CLASS(NavMotionRandomPoint, L"_097f367f", 0x097f367f, NavMotionCurve::staticClass(),
                    (qelFactory<NavMotionRandomPoint, BasicLink>))

using RpcRandomPointSetTargetArea =
    GameCall<0xdaecb927, 3, &NavMotionRandomPoint::local_setTargetAreaCall, gamecall::Float16, gamecall::Bool,
             gamecall::Float32, gamecall::Float32, gamecall::Float32, gamecall::Float32, gamecall::Float16>;
using RpcRandomPointBegin = GameCall<0x034a9d33, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                                     gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcRandomPointSetTargetArea)
GAME_REGISTER_CALL(RpcRandomPointBegin)

void NavMotionRandomPoint::local_begin(GameObject* startAnchor, Vector xy, float depth, float startAngle) {
    // The path is rebuilt at every begin; clearing it keeps points from an earlier begin from
    // piling up.
    path.clear();
    const float left = area[0], top = area[1], right = area[2], bottom = area[3];
    // With no role the target falls back to the left-bottom corner. Otherwise x is drawn before y
    // from the shared source, so peers that draw in the same order get the same point.
    NetRole* role = THEROLE;
    float tx = left, ty = bottom;
    if (role) {
        tx = left + role->netRandom.getF(right - left);
        ty = bottom + role->netRandom.getF(top - bottom);
    }
    // For a relative area the drawn point is scaled by the playfield's half width and half height.
    // Example: a width of 20 turns tx 0.5 into 5. With no controller the point stays unscaled.
    if (!areaIsAbsolute) {
        if (GameController* gc = GameController::find()) {
            const PlayRect r = gc->getPlayfieldRect();
            tx *= (r.right - r.left) / 2.0f;
            ty *= (r.top - r.bottom) / 2.0f;
        }
    }
    Vector start(xy.x, xy.y, 0.0f);
    float startDepth = depth;
    // The given start pose is used only when the begin's anchor is this motion's own anchor.
    // Otherwise the start falls back to a default vector with depth 0.
    if (startAnchor != anchor.get()) {
        start = Vector();
        startDepth = 0.0f;
    }
    // The departure tangent follows startAngle and the arrival tangent follows the start-to-target
    // direction d, both of length L.
    const float d = std::atan2(ty - start.y, tx - start.x);
    const float L = tangentLength;
    addPoint(start, startDepth, Vector(std::cos(startAngle) * L, std::sin(startAngle) * L, 0.0f), 0.0f);
    addPoint(Vector(tx, ty, 0.0f), 0.0f, Vector(std::cos(d) * L, std::sin(d) * L, 0.0f), 0.0f);
    // The base begin runs after both points are in place, so it sees the finished two-point path.
    NavMotionCurve::local_begin(startAnchor, xy, depth, startAngle);
}

void NavMotionRandomPoint::local_setTargetArea(bool isRate, float newSpeed, float left, float top, float right,
                                               float bottom, float tangent) {
    local_setSpeed(isRate, newSpeed);
    area[0] = left;
    area[1] = top;
    area[2] = right;
    area[3] = bottom;
    // One side beyond ±10 makes all four sides raw coordinates. Example: right 12 with the others
    // within ±1 still marks the whole area absolute.
    for (float side : area)
        if (std::fabs(side) > 10.0f) areaIsAbsolute = 1;
    tangentLength = tangent;
}

void NavMotionRandomPoint::netSerializeChildren(Packet* packet) {
    NavMotionCurve::netSerializeChildren(packet);
    // The sides go as full floats and the tangent as a half float. The flag passes through a bool
    // because it is stored as a byte.
    for (float& side : area) packet->doFloat(&side);
    packet->doFloat16(&tangentLength);
    bool absolute = areaIsAbsolute != 0;
    packet->doBool(&absolute);
    areaIsAbsolute = absolute ? 1 : 0;
}

void NavMotionRandomPoint::setTargetArea(bool isRate, float newSpeed, float left, float top, float right, float bottom,
                                         float tangent) {
    // Speed goes before isRate here, as the call's parameter list orders them;
    // local_setTargetAreaCall swaps them back.
    RpcRandomPointSetTargetArea::send(this, newSpeed, isRate, left, top, right, bottom, tangent);
}
