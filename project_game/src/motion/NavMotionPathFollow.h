// NavMotionPathFollow: runs along a walker's track from one parameter to another at a speed, eased,
// facing backwards when reversed; finishes when it arrives.
#pragma once

#include "InterpolatedValue.h"
#include "NavMotion.h"
#include "ObjectLinkOf.h"
#include "PathWalker.h"

class NavMotionPathFollow : public NavMotion {
    QEL_DECLARE_CLASS()
public:
    ~NavMotionPathFollow() override;
    void step(double time, double dt) override;
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setPath(PathWalker* newWalker, int32_t style, float from, float to, float speed);

    // The remote calls (flags 3).
    void setPath(PathWalker* newWalker, int32_t style, float from, float to, float speed);
    void setReversed(bool flag);
    void local_setPathCall(PathWalker* newWalker, float from, float to, int32_t style, float speed) {
        local_setPath(newWalker, style, from, to, speed);
    }
    void local_setReversed(bool flag) { reversed = flag ? 1 : 0; }

    ObjectLinkOf<PathWalker> walker{this};
    InterpolatedValue travel{1, true, false, 1.0f};
    float fromParam = 0.0f;
    float toParam = 0.0f;
    uint8_t reversed = 0;
};
