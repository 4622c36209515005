// CrabSegmentLaser: the laser tip of a crab tentacle. Fired, it starts a gold beam that it keeps
// on its muzzle and pointing along itself while the arm swings; a second shot while the first
// beam lives starts a new beam and leaves the old one where it is.
#pragma once

#include "CrabSegment.h"
#include "ObjectLinkOf.h"

class BulletTaper;

class CrabSegmentLaser : public CrabSegment {
    QEL_DECLARE_CLASS()
public:
    // The beam's angular width (a sixteenth of a half turn) and the ramp share of its rate.
    static constexpr float BEAMWIDTH = 0.19634955f;
    static constexpr float RAMP = 0.25f;

    CrabSegmentLaser();
    ~CrabSegmentLaser() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale) override;
    using CrabSegment::local_construct;

    // The calls (flags 3).
    void construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale);
    void fire(double duration);
    void local_fire(double duration);
    void local_fireCall(float duration) { local_fire(duration); }
    // A beam time a peer may send: long enough for the beam's rate limit, finite.
    static bool validDuration(double seconds);

    // The muzzle in the segment's own units.
    static Vector muzzle() { return Vector(30.0f, 0.0f, 0.0f); }

    ObjectLinkOf<BulletTaper> beam{this};
};
