// CrabTentacleLaser: a crab arm ending in a laser tip. It has no script of its own: the boss sets
// its poses and fires its tip.
#pragma once

#include "CrabTentacle.h"

class CrabSegmentLaser;

class CrabTentacleLaser : public CrabTentacle {
    QEL_DECLARE_CLASS()
public:
    void local_construct(int32_t type, Vector where, float depth, float mountAngle) override;
    using CrabTentacle::local_construct;

    // The call (flags 3).
    void construct(int32_t type, Vector where, float depth, float mountAngle);
    // The laser tip; fatal on an arm without links.
    CrabSegmentLaser* getLaserSegment();
};
