// NavMotionPathSlot: a path point whose parameter comes from the owner's place among its living
// siblings, so the members of a group spread out along the walker's track.
#pragma once

#include "NavMotionPathPoint.h"

class NavMotionPathSlot : public NavMotionPathPoint {
    QEL_DECLARE_CLASS()
public:
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setSlots(PathWalker* newWalker, float base, float step);

    // The remote call (flags 3).
    void setSlots(PathWalker* newWalker, float base, float step);

    float slotBase = 0.0f;
    float slotStep = 0.0f;
};
