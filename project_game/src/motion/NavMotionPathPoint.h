// NavMotionPathPoint: holds its owner at a fixed parameter relative to a walker's moving phase.
// Ends only by its duration or its navigator.
#pragma once

#include "NavMotion.h"
#include "ObjectLinkOf.h"
#include "PathWalker.h"

class NavMotionPathPoint : public NavMotion {
    QEL_DECLARE_CLASS()
public:
    ~NavMotionPathPoint() override;
    void step(double time, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setPath(PathWalker* newWalker, float newParam);

    // The remote call (flags 3).
    void setPath(PathWalker* newWalker, float newParam);

    ObjectLinkOf<PathWalker> walker{this};
    float param = 0.0f;
};
