// InterpolatedAngle: an eased curve between two angles, evaluated at a parameter the caller
// supplies; values always come back in [0, 2pi). Owns nothing.
#pragma once

#include <cstdint>

#include "QelBase.h"

class Packet;
class PropertyContainer;

class InterpolatedAngle : public QelBase {
public:
    InterpolatedAngle(int32_t type, bool clamp);

    // shortestWay: both ends wrapped, then the start moved a turn so the curve goes the short way.
    // Otherwise each end is moved by whole turns to lie near the previous range's end.
    void setRange(bool shortestWay, float a, float b);
    float valueAt(float t) const;

    void netSerializeChildren(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;

    int32_t type = 1;
    bool clamp = false;
    float from = 0.0f;
    float to = 0.0f;
};
