// PathWalker: a shared track for a formation: a replicated BezierPath with a phase that every
// peer advances in its own tick, a speed, a loop flag and an angle offset. Path motions read
// positions off it, so only the set-up travels, never the positions.
#pragma once

#include <cstdint>

#include "BezierPath.h"
#include "QelBase.h"
#include "Vector.h"

class PathWalker : public QelBase {
    QEL_DECLARE_CLASS()
public:
    void tick(double time, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    // Copies the mode into the track's style (after the construct call and after a received state).
    void netPostReplicate() override;
    virtual void local_setMotion(int32_t newMode, float newSpeed, float newAngleOffset);

    // The track at parameter u past the phase (wrapped with loop, else clamped); the direction
    // plus the angle offset into *angleOut when given.
    Vector evaluate(float u, float* angleOut) const;

    // The remote calls (flags 3).
    void setMotion(int32_t newMode, float newSpeed, float newAngleOffset);
    void setLoop(bool flag);
    void addPoint(Vector xyz, Vector tangent);
    void closePath();

    void local_setLoop(bool flag) { loop = flag ? 1 : 0; }
    void local_addPoint(Vector xyz, Vector tangent) { path.addPoint(xyz, xyz.z, tangent, tangent.z); }
    void local_closePath();

    BezierPath path;
    int32_t mode = 0;
    float angleOffset = 0.0f;
    float speed = 0.0f;
    float phase = 0.0f;
    uint8_t loop = 0;
};
