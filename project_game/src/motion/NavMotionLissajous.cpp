// NavMotionLissajous: three periods across and two up per cycle, scaled by the envelope.
#include "NavMotionLissajous.h"

#include <cmath>

#include "MotionWire.h"
#include "Packet.h"

// NavMotionLissajous's class entry, with NavMotion as its parent.
QEL_IMPLEMENT_CLASS(NavMotionLissajous, L"_5134f380", 0x5134f380, NavMotion::staticClass(),
                    (qelFactory<NavMotionLissajous, BasicLink>))

using RpcLissajousSetShape = GameCall<0x25611968, 3, &NavMotionLissajous::local_setShape, gamecall::Float16,
                                      gamecall::Float16, gamecall::Float16, gamecall::Float16>;
using RpcLissajousBegin = GameCall<0xbfb7ae74, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                                   gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcLissajousSetShape)
GAME_REGISTER_CALL(RpcLissajousBegin)

void NavMotionLissajous::local_begin(GameObject*, Vector xy, float depth, float startAngle) {
    centre = Vector(xy.x, xy.y, depth);
    angle = startAngle;
    // Each begin restarts the figure at the configured start phase and the envelope at full size,
    // heading for 0.
    phase = startPhase;
    envelope.set(1.0f);
    envelope.setTarget(0.0f, 0.0f);
}

void NavMotionLissajous::step(double time, double dt) {
    envelope.update(time, dt);
    // The phase is kept in [0, 1) cycles. For example, 0.9 plus 0.5 times 0.4 gives 1.1, which
    // wraps to 0.1.
    double p = std::fmod(static_cast<double>(phase) + static_cast<double>(cyclesPerSecond) * dt, 1.0);
    if (p < 0.0) p += 1.0;
    phase = static_cast<float>(p);
    const float s = radius * envelope.value;
    // The shift of a quarter cycle means that at phase 0.25 the point sits at centre.x + s,
    // centre.y.
    const float u = phase - 0.25f;
    // 6π and 4π give three cosine periods across and two sine periods up per cycle of phase.
    const double sixPi = 18.849556f, fourPi = 12.566371f;
    pos.x = static_cast<float>(centre.x + s * std::cos(sixPi * u));
    pos.y = static_cast<float>(centre.y + s * std::sin(fourPi * u));
    z = centre.z;
}

void NavMotionLissajous::local_setShape(float newRadius, float cycles, float envelopeRate, float phaseAtStart) {
    radius = newRadius;
    cyclesPerSecond = cycles;
    startPhase = phaseAtStart;
    envelope.speed = envelopeRate;
    // The time limit is set to 1/rate seconds through its own call from inside this handler; for
    // example, rate 0.25 gives 4 s. A rate of 0 leaves the duration as it was.
    if (envelopeRate != 0.0f) setDuration(1.0 / static_cast<double>(envelopeRate));
}

// Only x and y of the centre go out, so on a reader the centre's depth is 0.
void NavMotionLissajous::netSerializeChildren(Packet* packet) {
    NavMotion::netSerializeChildren(packet);
    Vector c(centre.x, centre.y, 0.0f);
    packet->doVector2(&c);
    if (packet->isReading()) centre = c;
    packet->doFloat16(&radius);
    packet->doFloat16(&cyclesPerSecond);
    envelope.netSerializeChildren(packet);
    packet->doFloat16(&startPhase);
    packet->doFloat16(&phase);
}

void NavMotionLissajous::setShape(float newRadius, float cycles, float envelopeRate, float phaseAtStart) {
    RpcLissajousSetShape::send(this, newRadius, cycles, envelopeRate, phaseAtStart);
}
