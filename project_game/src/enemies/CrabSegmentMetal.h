// CrabSegmentMetal: the plain armour link of a crab tentacle; a mirrored link shows the mirrored
// picture on every peer, also on one that joins later (the picture follows the replicated flag).
#pragma once

#include "CrabSegment.h"

class CrabSegmentMetal : public CrabSegment {
    QEL_DECLARE_CLASS()
public:
    CrabSegmentMetal();

    void netPostReplicate() override;
    void local_construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale) override;
    using CrabSegment::local_construct;

    // The call (flags 3).
    void construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale);
};
