// NavMotionCurveWave: the curve's pose moved along the path's left normal by the wave, and tilted.
#include "NavMotionCurveWave.h"

#include <cmath>

#include "MotionWire.h"
#include "Packet.h"

// NavMotionCurveWave's class entry, with NavMotionCurve as its parent.
QEL_IMPLEMENT_CLASS(NavMotionCurveWave, L"_6f7d6266", 0x6f7d6266, NavMotionCurve::staticClass(),
                    (qelFactory<NavMotionCurveWave, BasicLink>))

using RpcCurveWaveSetWave = GameCall<0x923e404e, 3, &NavMotionCurveWave::local_setWaveCall, gamecall::Float16,
                                     gamecall::Bool, gamecall::Float16, gamecall::Double16, gamecall::Float16,
                                     gamecall::Float16>;
GAME_REGISTER_CALL(RpcCurveWaveSetWave)

namespace {
// Wraps an angle into [0, 2π). For example, -1 becomes 5.283.
float wrapTurn(float a) {
    float w = std::fmod(a, 6.2831855f);
    if (w < 0.0f) w += 6.2831855f;
    return w;
}
}  // namespace

void NavMotionCurveWave::step(double time, double dt) {
    NavMotionCurve::step(time, dt);
    float theta = angle;
    // The phase advances by phaseSpeed times dt, in radians, since it feeds cos directly.
    wavePhase = static_cast<float>(static_cast<double>(wavePhase) + dt * wavePhaseSpeed);
    const float w = std::cos(wavePhase);
    // The sideways offset swings between -amplitude and +amplitude.
    const float offset = waveAmplitude * w;
    // The offset is applied along the left normal, the path direction plus a quarter turn.
    pos.x += std::cos(theta + 1.5707964f) * offset;
    pos.y += std::sin(theta + 1.5707964f) * offset;
    // b is the path direction tilted by up to a quarter turn, following the wave.
    float b = wrapTurn(theta + 1.5707964f * w);
    theta = wrapTurn(theta);
    // One angle is shifted by a full turn so the two differ by at most π and the mix takes the
    // short way. For example, theta 6.2 and b 0.1 give theta -0.083.
    if (b - theta > 3.1415927f) theta += 6.2831855f;
    else if (theta - b > 3.1415927f) theta -= 6.2831855f;
    // An angle factor of 0 keeps the path direction and 1 takes the full tilt.
    angle = theta + waveAngleFactor * (b - theta);
}

void NavMotionCurveWave::local_setWaveShape(bool isRate, float newSpeed, float amplitude, double phaseSpeed, float phase,
                                            float angleFactor) {
    local_setSpeed(isRate, newSpeed);
    waveAmplitude = amplitude;
    wavePhaseSpeed = phaseSpeed;
    wavePhase = phase;
    waveAngleFactor = angleFactor;
}

void NavMotionCurveWave::netSerializeChildren(Packet* packet) {
    NavMotionCurve::netSerializeChildren(packet);
    packet->doFloat16(&waveAmplitude);
    packet->doDouble16(&wavePhaseSpeed);
    packet->doFloat16(&waveAngleFactor);
    packet->doFloat16(&wavePhase);
}

void NavMotionCurveWave::setWave(bool isRate, float newSpeed, float amplitude, double phaseSpeed, float phase,
                                 float angleFactor) {
    // The speed comes before isRate here, matching local_setWaveCall's parameter order.
    RpcCurveWaveSetWave::send(this, newSpeed, isRate, amplitude, phaseSpeed, phase, angleFactor);
}
