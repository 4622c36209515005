// NavMotionPoint: a motion that holds a pose set once; it ends by its duration only. The navigator
// uses it for jumps.
#pragma once

#include "NavMotion.h"

class NavMotionPoint : public NavMotion {
    QEL_DECLARE_CLASS()
public:
    virtual void local_setPoint(Vector xy, float depth, float pointAngle);

    // The remote call (flags 3).
    void setPoint(Vector xy, float depth, float pointAngle);
    void local_setPointCall(Vector xy, float pointAngle) { local_setPoint(xy, xy.z, pointAngle); }
};
