// InterpolatedVector: moves of a three-component value, each component on the scalar curves.
#include "InterpolatedVector.h"

#include "ErrorManager.h"
#include "InterpolatedValue.h"
#include "Packet.h"

InterpolatedVector::InterpolatedVector(int32_t type_, bool clamp_, float speed_)
    : speed(speed_), type(type_), clamp(clamp_) {}

// Setting from and to equal to the value keeps it steady whatever the curve, because every update
// then works out from + 0 * f(t).
void InterpolatedVector::set(Vector v) {
    value = from = to = v;
    progress = 0.0f;
}

void InterpolatedVector::setTarget(Vector target) {
    from = value;
    to = target;
    progress = 0.0f;
}

// Only the end moves: the next update evaluates the curve at the current progress toward the new
// end, so the value can jump.
void InterpolatedVector::moveTarget(Vector target) { to = target; }

void InterpolatedVector::update(double, double dt) {
    // Progress is summed in double, stored as float and never clamped. With speed 2 and dt 0.016
    // it grows by 0.032 a frame and passes 1 after about 31 frames; only the clamped curve stops
    // there.
    progress = static_cast<float>(static_cast<double>(progress) + static_cast<double>(speed) * dt);
    auto curve = clamp ? &InterpolatedValue::interpolateClamped : &InterpolatedValue::interpolate;
    value.x = curve(type, from.x, to.x, progress);
    value.y = curve(type, from.y, to.y, progress);
    value.z = curve(type, from.z, to.z, progress);
}

void InterpolatedVector::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    // The packet's two-component form zeroes z; a writer keeps its own z.
    Vector wireFrom = from, wireTo = to;
    packet->doVector2(&wireFrom);
    packet->doVector2(&wireTo);
    packet->doFloat16(&progress);
    // Only a reader copies the received ends back; value is not sent and is recomputed by the next
    // update.
    if (packet->isReading()) {
        from = wireFrom;
        to = wireTo;
    }
}

void InterpolatedVector::addPropertiesTo(PropertyContainer* container) {
    QelBase::addPropertiesTo(container);
    QEL_ERROR(L"Unimplemented.");
}
