// InterpolatedValue: the easing table on top of the engine's easing weights (type 0 here holds the
// start value), angle wrapping, and the per-frame advance of one animated number.
#include "InterpolatedValue.h"

#include <cmath>

#include "ErrorManager.h"
#include "Logger.h"
#include "Packet.h"
#include "QelMath.h"

namespace {

// More turns than any sane angle needs; past it the remainder is used, so huge input cannot hang.
constexpr int kMaxTurnSteps = 64;

float clampUnit(float t) {
    if (t < 0.0f) return 0.0f;
    if (t > 1.0f) return 1.0f;
    return t;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The types whose result the curve table forms in double precision.
bool formsInDouble(int32_t type) { return type == INTERP_EASE_IN_OUT_SINE || type >= INTERP_FAST_ENDS_25; }

}  // namespace

InterpolatedValue::InterpolatedValue(int32_t type_, bool clamp_, bool wrap_, float speed_)
    : speed(speed_), type(type_), clamp(clamp_), wrap(wrap_) {}

float InterpolatedValue::interpolate(int32_t type, float from, float to, float t) {
    if (!isKnownType(type)) QEL_ERROR(formatString(L"Unknown InterpolatedValue type (%d)", type));
    if (type == 0) return from;   // holds: unlike the engine's style 0, which is linear
    float w = 0.0f;
    easingWeight(type, t, w);
    const float d = to - from;
    if (formsInDouble(type)) return static_cast<float>(static_cast<double>(d) * w + static_cast<double>(from));
    return from + d * w;
}

float InterpolatedValue::interpolateClamped(int32_t type, float from, float to, float t) {
    return interpolate(type, from, to, clampUnit(t));
}

void InterpolatedValue::shortWay(float& from, float& to) {
    from = wrapAngle(from);
    to = wrapAngle(to);
    if (to - from > QEL_PI)
        from += M_2PI;
    else if (from - to > QEL_PI)
        from -= M_2PI;
}

float InterpolatedValue::interpolateAngle(int32_t type, float from, float to, float t) {
    shortWay(from, to);
    return interpolate(type, from, to, t);
}

float InterpolatedValue::interpolateAngleClamped(int32_t type, float from, float to, float t) {
    shortWay(from, to);
    return interpolateClamped(type, from, to, t);
}

float InterpolatedValue::bezierValue(float start, float startTangent, float end, float endTangent, float t) {
    const float p1 = start + startTangent;
    const float p2 = end - endTangent;
    const float q0 = lerp(start, p1, t), q1 = lerp(p1, p2, t), q2 = lerp(p2, end, t);
    const float r0 = lerp(q0, q1, t), r1 = lerp(q1, q2, t);
    return lerp(r0, r1, t);
}

float InterpolatedValue::bezierValueClamped(float start, float startTangent, float end, float endTangent, float t) {
    return bezierValue(start, startTangent, end, endTangent, clampUnit(t));
}

float InterpolatedValue::wrapAngle(float x) {
    if (!std::isfinite(x)) return 0.0f;
    float r = std::fmod(x, M_2PI);
    if (r < 0.0f) r += M_2PI;
    // A tiny negative remainder rounds up to a whole turn, which is outside the range.
    if (r >= M_2PI) r = 0.0f;
    return r + 0.0f;   // no negative zero
}

float InterpolatedValue::nearestTurn(float a, float ref) {
    if (!std::isfinite(a) || !std::isfinite(ref)) return a;
    for (int i = 0; i < kMaxTurnSteps && a - ref > QEL_PI; ++i) a -= M_2PI;
    for (int i = 0; i < kMaxTurnSteps && a - ref < -QEL_PI; ++i) a += M_2PI;
    if (a - ref > QEL_PI || a - ref < -QEL_PI) {
        // Far away or too large for single steps: take the remainder of the difference instead.
        float d = wrapAngle(a - ref);
        if (d > QEL_PI) d -= M_2PI;
        a = ref + d;
    }
    return a;
}

void InterpolatedValue::set(float v) {
    if (wrap) v = wrapAngle(v);
    value = from = to = v;
    progress = 0.0f;
}

void InterpolatedValue::setTarget(float target, float newSpeed) {
    if (newSpeed > 0.0f) speed = newSpeed;
    from = value;
    if (wrap) {
        target = wrapAngle(target);
        const float d = target - from;
        if (d > QEL_PI)
            target -= M_2PI;
        else if (d < -QEL_PI)
            target += M_2PI;
    }
    to = target;
    progress = 0.0f;
}

void InterpolatedValue::moveTarget(float target) {
    if (wrap) target = nearestTurn(target, to);
    to = target;
}

void InterpolatedValue::update(double, double dt) {
    progress = static_cast<float>(static_cast<double>(progress) + static_cast<double>(speed) * dt);
    if (wrap && progress >= 1.0f) to = wrapAngle(to);
    if (clamp) progress = clampUnit(progress);
    value = interpolate(type, from, to, progress);
}

void InterpolatedValue::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    packet->doFloat16(&speed);
    packet->doFloat16(&from);
    packet->doFloat16(&to);
    packet->doFloat16(&progress);
}

void InterpolatedValue::netSerializeWithType(Packet* packet) {
    netSerializeChildren(packet);
    int32_t received = type;
    packet->doInt(&received);
    if (packet->isWriting()) return;
    // The type comes from another machine: an unknown one would stop the game at the next update.
    if (!packet->isBroken() && isKnownType(received))
        type = received;
    else
        QEL_LOG(L"Ignoring easing type %d.", received);
}

void InterpolatedValue::addPropertiesTo(PropertyContainer* container) {
    QelBase::addPropertiesTo(container);
    QEL_ERROR(L"Unimplemented.");
}
