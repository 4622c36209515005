// InterpolatedVector: an animated three-component vector on the shared easing curves; the curve
// is evaluated per component, the stored progress is never clamped. Owns nothing.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "Vector.h"

class Packet;
class PropertyContainer;

class InterpolatedVector : public QelBase {
public:
    InterpolatedVector(int32_t type, bool clamp, float speed);

    void set(Vector v);
    // Starts a move from the current value; the speed stays.
    void setTarget(Vector target);
    void moveTarget(Vector target);
    void update(double time, double dt);

    void tick(double total, double dt) override { update(total, dt); }
    void netSerializeChildren(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;

    Vector value;
    float speed = 0.0f;
    int32_t type = 1;
    bool clamp = false;
    Vector from;
    Vector to;
    float progress = 0.0f;
};
