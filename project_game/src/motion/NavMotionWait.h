// NavMotionWait: holds the start pose for its wait time (its duration).
#pragma once

#include "NavMotion.h"

class NavMotionWait : public NavMotion {
    QEL_DECLARE_CLASS()
public:
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    virtual void local_setWaitTime(double seconds);

    // The remote call (flags 3); a negative time sets no limit.
    void setWaitTime(double seconds);
};
