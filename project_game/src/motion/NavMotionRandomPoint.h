// NavMotionRandomPoint: a curve that builds its own path at every begin, from the start pose to a
// point of a rectangle drawn from the shared random source, so every peer picks the same point.
#pragma once

#include "NavMotionCurve.h"

class NavMotionRandomPoint : public NavMotionCurve {
    QEL_DECLARE_CLASS()
public:
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setTargetArea(bool isRate, float newSpeed, float left, float top, float right, float bottom,
                                     float tangent);

    // The remote call (flags 3). Sides within 10 of 0 are fractions of the playfield's half extents.
    void setTargetArea(bool isRate, float newSpeed, float left, float top, float right, float bottom, float tangent);
    void local_setTargetAreaCall(float newSpeed, bool isRate, float left, float top, float right, float bottom,
                                 float tangent) {
        local_setTargetArea(isRate, newSpeed, left, top, right, bottom, tangent);
    }

    uint8_t areaIsAbsolute = 0;
    float area[4] = {0.0f, 0.0f, 0.0f, 0.0f};   // left, top, right, bottom
    float tangentLength = 0.0f;
};
