// NavMotionTimed: progress, rate and easing shared by the curve and line motions.
#include "NavMotionTimed.h"

#include <limits>

#include "InterpolatedValue.h"
#include "MotionWire.h"
#include "Packet.h"

QEL_IMPLEMENT_CLASS(NavMotionTimed, L"_bc40355d", 0xbc40355d, NavMotion::staticClass(),
                    (qelFactory<NavMotionTimed, BasicLink>))

using RpcTimedSetSpeed = GameCall<0xf430e205, 3, &NavMotionTimed::local_setSpeedCall, gamecall::Float16, gamecall::Bool>;
using RpcTimedSetEaseStyle = GameCall<0x022ca696, 3, &NavMotionTimed::local_setEaseStyle, gamecall::VarintIn<0, 17>>;
// A start call of the class's own; navigators start motions with the base one.
using RpcTimedBegin = GameCall<0x9620c411, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                               gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcTimedSetSpeed)
GAME_REGISTER_CALL(RpcTimedSetEaseStyle)
GAME_REGISTER_CALL(RpcTimedBegin)

void NavMotionTimed::step(double, double dt) {
    double p = static_cast<double>(progress) + static_cast<double>(rate) * dt;
    if (!(p < 1.0)) {   // also an infinite rate (zero length)
        finished = 1;
        p = 1.0;
    }
    progress = static_cast<float>(p < 0.0 ? 0.0 : p);
}

void NavMotionTimed::local_begin(GameObject*, Vector, float, float) { progress = 0.0f; }

void NavMotionTimed::local_setSpeed(bool isRate, float newSpeed) {
    speedIsRate = isRate ? 1 : 0;
    speed = newSpeed;
}

float NavMotionTimed::easedProgress() const { return InterpolatedValue::interpolate(easeStyle, 0.0f, 1.0f, progress); }

float NavMotionTimed::rateFor(float length) const {
    if (speedIsRate) return speed;
    // Nothing to travel: arrive at once instead of dividing by 0 (a speed of 0 then stays put).
    if (!(length > 0.0f)) return std::numeric_limits<float>::infinity();
    return speed / length;
}

void NavMotionTimed::netSerializeChildren(Packet* packet) {
    NavMotion::netSerializeChildren(packet);
    bool isRate = speedIsRate != 0;
    packet->doBool(&isRate);
    speedIsRate = isRate ? 1 : 0;
    packet->doFloat16(&speed);
    packet->doFloat16(&rate);
    packet->doFloat16(&progress);
    packet->doVarint(&easeStyle);
    gamecall::checkStyle(packet, easeStyle, 17);
}

void NavMotionTimed::setSpeed(bool isRate, float newSpeed) { RpcTimedSetSpeed::send(this, newSpeed, isRate); }
void NavMotionTimed::setEaseStyle(int32_t style) { RpcTimedSetEaseStyle::send(this, style); }
