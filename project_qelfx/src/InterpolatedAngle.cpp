// InterpolatedAngle: the range of an angle curve and its wrapped values.
#include "InterpolatedAngle.h"

#include "ErrorManager.h"
#include "InterpolatedValue.h"
#include "Packet.h"

InterpolatedAngle::InterpolatedAngle(int32_t type_, bool clamp_) : type(type_), clamp(clamp_) {}

void InterpolatedAngle::setRange(bool shortestWay, float a, float b) {
    if (shortestWay) {
        InterpolatedValue::shortWay(a, b);
    } else {
        // Continue from the previous range, so the angle does not jump by a turn.
        a = InterpolatedValue::nearestTurn(a, from);
        b = InterpolatedValue::nearestTurn(b, to);
    }
    from = a;
    to = b;
}

float InterpolatedAngle::valueAt(float t) const {
    const float v = clamp ? InterpolatedValue::interpolateClamped(type, from, to, t)
                          : InterpolatedValue::interpolate(type, from, to, t);
    return InterpolatedValue::wrapAngle(v);
}

void InterpolatedAngle::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    packet->doFloat16(&from);
    packet->doFloat16(&to);
}

void InterpolatedAngle::addPropertiesTo(PropertyContainer* container) {
    QelBase::addPropertiesTo(container);
    QEL_ERROR(L"Unimplemented.");
}
